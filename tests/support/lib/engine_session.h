#pragma once
// A user's session with the engine, one step per function, in the order the
// screens run them: discover, connect, query the measurement context, measure
// the plan, calculate, upload, save and reopen, erase.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "audio/microphone_handle.h"
#include "calculations/persisted_file.h"
#include "core/time_source.h"
#include "core/worker_threadpool.h"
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

// The sections a quick calculation fits: the sessions that prove transports and
// images rather than the calculation use it.
inline constexpr size_t quick_fit_sections = 3;

// The demonstration microphone: built-in curves of five positions instead of a capture.
std::shared_ptr<microphone_handle> demonstration_microphone();

// Where a document holds a value that is not a finite number: one line per
// curve, level or filter, naming it. Empty when every value is finite.
std::vector<std::string> non_finite_values(const persisted_file& document);

// The process's data folder: the log's, where the simulated devices keep their
// state files. Set up here once unless logging was already set up elsewhere.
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
    // Discovers a device of `model`, connects to it and queries its context;
    // true when all of that went through.
    bool open(std::string_view model);
    // Connects to the device; true with `holder` set.
    bool connect(const std::shared_ptr<const dev_info_t>& device);
    // Drops the connection.
    void disconnect();
    // Asks the device for its measurement context and starts the document
    // with it, the device's description and its measurement settings.
    bool query_context();
    // Runs the full measurement of each profile of the plan with `microphone`,
    // as the measurement screen does: prompts are answered at once, a quiet or
    // loud subwoofer is accepted, and a completed run goes to the calculator.
    // A prompt for which `cancel_at` answers true cancels the run there; what
    // it measured so far stays in the document, as when the user leaves the
    // screen. True when every profile's run completed.
    bool measure(const std::shared_ptr<microphone_handle>& microphone,
                 const std::function<bool(const measurement_info&)>& cancel_at = {});
    // Runs the calculator on the document through every stage to the last.
    // A nonzero `fitted_sections` fits only that many sections of each
    // correction filter and lets the device's other sections pass through:
    // the full fit takes minutes in a sanitizer build.
    void calculate(size_t fitted_sections = 0);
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
    // The calculator's workers, sized from the machine as the application's.
    worker_threadpool pool;

    // Every device discovery reported, in order.
    std::vector<std::shared_ptr<const dev_info_t>> found_devices();

private:
    // Starts an upload-like procedure and waits for its end; its callbacks are
    // recorded as "<what> ended" and "<what> completed".
    bool run_to_end(std::unique_ptr<upload_proc> proc, const std::string& what);
    calculations::calculator_base_args calculator_args();

    // The device's measurement settings with fewer filter sections.
    measurement_settings quick_settings;

    // Installed from the first connection on; discovery runs on the real clock.
    std::unique_ptr<scoped_fast_forward> fast;
    std::mutex found_mutex;
    std::vector<std::shared_ptr<const dev_info_t>> found;
    std::shared_ptr<const dev_info_t> connected_device;
};

} // namespace zov::integration
