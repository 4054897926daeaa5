#pragma once
// Removes the correction an earlier upload stored in the connected device.
// The progress callback runs on the procedure thread; the others arrive
// through the holder's dispatcher.

#include <functional>
#include <memory>

#include "procs/upload_session_base.h"

namespace zov {

class erase_zov_proc_impl final : public upload_session_base {
public:
    erase_zov_proc_impl(std::shared_ptr<connection_holder> holder, error_callback on_error,
                        std::function<void()> on_canceled, std::function<void()> on_completed,
                        progress_callback on_progress);
    ~erase_zov_proc_impl() override;

    void start() override;

private:
    progress_callback on_progress;
};

std::unique_ptr<upload_proc> make_erase_proc(std::shared_ptr<connection_holder> holder,
                                             erase_zov_proc_impl::error_callback on_error,
                                             std::function<void()> on_canceled,
                                             std::function<void()> on_completed,
                                             erase_zov_proc_impl::progress_callback on_progress);

} // namespace zov
