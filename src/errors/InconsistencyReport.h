#pragma once

#include <functional>
#include <memory>

namespace errors {

// The window of accounting inconsistencies, as the error dialog uses it.
class InconsistencyReport {
public:
    virtual ~InconsistencyReport() = default;
    // Closes and reopens the list; true when it has rows.
    virtual bool reopen() = 0;
    virtual void showModal() = 0;
};

// Creates the window; it is released when the error dialog is done with it.
using InconsistencyReportFactory = std::function<std::unique_ptr<InconsistencyReport>()>;

} // namespace errors
