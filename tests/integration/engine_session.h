#pragma once
// A user's session with the engine, one step per function, in the order the
// screens run them: discover, connect, query the measurement context, fill the
// document, upload, save and reopen, erase. The full measurement and the
// calculator are steps of their own between the context query and the upload.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "calculations/persisted_file.h"
#include "core/time_source.h"
#include "lib/zov_lib_impl.h"
#include "procs/upload_proc.h"
#include "procs/upload_session_base.h"
#include "tests/support/procs/event_log.h"

namespace zov::integration {

// Sleeps cost nothing while real time still passes: the fixed waits of a
// device session (settling, powering up) are skipped, yet the timeouts of
// real sockets still expire.
class fast_forward_clock final : public time_source {
public:
    clock::time_point now() override;
    void sleep_for(clock::duration d) override;
    void sleep_until(clock::time_point t) override;

private:
    std::mutex mutex;
    clock::duration skipped{0};
};

// Installs a fast-forward clock for its lifetime.
class scoped_fast_forward {
public:
    scoped_fast_forward();
    ~scoped_fast_forward();
    scoped_fast_forward(const scoped_fast_forward&) = delete;
    scoped_fast_forward& operator=(const scoped_fast_forward&) = delete;

private:
    std::shared_ptr<time_source> previous;
};

// The transports of a demonstration session: the simulated devices only, so
// that a test opens no real transport.
discovery_and_query_proc_impl::finder_factory simulated_devices_only();

// The process's data folder (simulated devices' state files, the log), set up once.
const std::string& data_folder();

class engine_session {
public:
    // The library in demonstration mode or not, over the given transports.
    engine_session(bool demo_mode, discovery_and_query_proc_impl::finder_factory transports);
    ~engine_session();
    engine_session(const engine_session&) = delete;
    engine_session& operator=(const engine_session&) = delete;

    // Runs discovery until a device of `model` and one of each of `others`
    // were reported, then stops it. Null when no device of `model` was.
    std::shared_ptr<const dev_info_t> discover(std::string_view model,
                                               const std::vector<std::string>& others = {});
    // Connects to the device; true with `holder` set.
    bool connect(const std::shared_ptr<const dev_info_t>& device);
    // Drops the connection.
    void disconnect();
    // Asks the device for its measurement context and starts the document
    // with it and the device's description.
    bool query_context();
    // Measures every entry of the context's plan with the demonstration
    // microphone, enables the first speaker profile with its default
    // crossovers and fits a few sections of each measured speaker's correction filter at every
    // sampling rate of the device.
    void fill_document();
    // An upload of the document under `name`; its callbacks are recorded as
    // "upload error N", "upload canceled" and "upload completed".
    std::unique_ptr<upload_proc> make_upload(std::string name,
                                             upload_session_base::progress_callback progress = {});
    // Runs an upload to its end; true when it completed.
    bool upload(std::string name);
    // Runs an erase to its end; true when it completed.
    bool erase();
    // Whether the connected device holds a valid correction for the document's context.
    bool correction_valid();

    testing::running_dispatcher dispatcher;
    testing::event_log& events = dispatcher.events;
    std::unique_ptr<zov_lib_impl> lib;
    std::shared_ptr<connection_holder> holder;
    persisted_file document;

    // Every device discovery reported, in order.
    std::vector<std::shared_ptr<const dev_info_t>> found_devices();

private:
    // Installed from the first connection on; discovery runs on the real clock.
    std::unique_ptr<scoped_fast_forward> fast;
    std::mutex found_mutex;
    std::vector<std::shared_ptr<const dev_info_t>> found;
    std::shared_ptr<const dev_info_t> connected_device;
};

} // namespace zov::integration
