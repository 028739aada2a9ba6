#pragma once

#include <cstddef>
#include <memory>

namespace db {

// Memory for the large arrays of a result read whole (a million rows and more). A block of
// 2 MiB or more is mapped on its own, aligned, and the system is asked to back it with large
// pages: filling it costs a page fault per 2 MiB instead of one per 4 KiB, which is most of
// the cost of reading a large result. Smaller blocks come from the heap as usual.
void* allocateLarge(std::size_t bytes);
void releaseLarge(void* block, std::size_t bytes) noexcept;

// A block of bytes from allocateLarge, given back when it goes.
class LargeBlock {
public:
    explicit LargeBlock(std::size_t bytes) : m_block(static_cast<char*>(allocateLarge(bytes)), Release{bytes}) {}
    char* get() const { return m_block.get(); }

private:
    struct Release {
        std::size_t bytes;
        void operator()(char* block) const noexcept { releaseLarge(block, bytes); }
    };
    std::unique_ptr<char[], Release> m_block;
};

// The same for a container's elements.
template <typename T> struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <typename U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { releaseLarge(p, n * sizeof(T)); }

    template <typename U> bool operator==(const LargeBlockAllocator<U>&) const noexcept { return true; }
};

} // namespace db
