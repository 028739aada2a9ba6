#pragma once

#include <QString>
#include <cstdint>

// The groups module loaded with dlopen, its three exports resolved. Unloaded on destruction.
class ModuleLibrary {
public:
    explicit ModuleLibrary(const QString& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void (*DBSync)(std::intptr_t, std::intptr_t, std::intptr_t) = nullptr;
    void (*executa_grupo)(std::intptr_t, std::intptr_t) = nullptr;
    void (*LibExit)() = nullptr;

private:
    void* m_handle = nullptr;
};
