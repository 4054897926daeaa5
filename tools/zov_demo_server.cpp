// zov-demo-server: serves one simulated device on 127.0.0.1 so the network
// finder and connection can drive it end to end.
//
//   zov-demo-server --discovery-port N [--control-port N] [--data-dir DIR]
//                   [--commands FILE] [--stall-at TEXT] [DEVICE]
//
// DEVICE is one of veltrane-sub, dalvren-sub, dalvren-sealed-sub, receiver,
// processor, amplifier, compact (default receiver). Its state file lives in
// DIR (default: the current folder) beside the log file. Runs until SIGINT or
// SIGTERM, and prints the two ports once serving. With --commands, every
// whole command the device receives is appended to FILE, one a line, as it
// arrives. A line "stall" on standard input makes the device hang (it keeps
// the connection but neither reads nor answers) and "answer" ends that, so
// that a tester can see what the program does with a device that stops; a
// line "close" closes the current connection, as a device that drops an idle
// connection does, prints "connection closed", and the device takes the next
// connection at once. A line "save" writes the device's state file now and prints "state saved"
// (or "state not saved"), so that a tester can read what the device holds while it is served.
// --stall-at TEXT makes it hang so on the first command that starts with
// TEXT, until "answer": the program is caught in the middle of that work.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <charconv>

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include "core/log_helper.h"
#include "core/named_logger.h"
#include "device/demo/demo_receiver.h"
#include "device/demo/demo_stereo_amplifier.h"
#include "device/demo/demo_subwoofer.h"
#include "tests/support/pals/demo_device_server.h"

ZOV_DEFINE_LOGGER(zov_demo_server_log, "DEMO_SERVER");

namespace {

using namespace zov::device_shim;
using factory = std::function<std::unique_ptr<device_shim>()>;

const std::map<std::string_view, factory>& devices() {
    static const std::map<std::string_view, factory> table = {
        {"veltrane-sub", [] { return device_shim_kgs::make_shim("DV__wv_demo.json", kgs_veltrane); }},
        {"dalvren-sub", [] { return device_shim_kgs::make_shim("DV__p_demo.json", kgs_dalvren); }},
        {"dalvren-sealed-sub",
         [] { return device_shim_kgs::make_shim("DV__dsub1_demo.json", kgs_dalvren_sealed); }},
        {"receiver", [] { return device_shim_vltjc::make_shim("VLT_jc_demo.json", false, false); }},
        {"processor", [] { return device_shim_vltjc::make_shim("VLT_kc_demo.json", true, false); }},
        {"amplifier", [] { return device_shim_qln_ia::make_shim("QLN_ia_demo.json"); }},
        {"compact", [] { return device_shim_vltjc::make_shim("VLT_NANO_demo.json", true, true); }},
    };
    return table;
}

int usage() {
    std::fprintf(
        stderr,
        "usage: zov-demo-server --discovery-port N [--control-port N] [--data-dir DIR] [--commands FILE] "
        "[--stall-at TEXT] [DEVICE]\n"
        "devices:");
    for (const auto& [name, make] : devices())
        std::fprintf(stderr, " %.*s", static_cast<int>(name.size()), name.data());
    std::fprintf(stderr, "\n");
    return 2;
}

bool read_port(std::string_view text, uint16_t& port) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads the control lines that arrived on standard input; false once it has closed.
bool read_controls(std::string& pending, zov::testing::demo_device_server& server,
                   zov::device_shim::device_shim& device) {
    char bytes[256];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN;
    if (n == 0)
        return false;
    pending.append(bytes, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        const std::string line = pending.substr(0, end);
        if (line == "stall" || line == "answer") {
            server.stall(line == "stall");
            ZOV_INFO(zov_demo_server_log, "{}", line == "stall" ? "stalled" : "answering again");
        } else if (line == "close") {
            // Told on standard output once done, so a tester knows the next command meets the
            // closed connection; a close with no connection to close is told after ten seconds.
            const unsigned before = server.clients_closed();
            server.close_client();
            for (int i = 0; i < 1000 && server.clients_closed() == before; ++i)
                ::poll(nullptr, 0, 10);
            const bool closed = server.clients_closed() != before;
            ZOV_INFO(zov_demo_server_log, "{}", closed ? "connection closed" : "no connection to close");
            std::printf("%s\n", closed ? "connection closed" : "no connection to close");
            std::fflush(stdout);
        } else if (line == "save") {
            const bool saved = device.save_file();
            std::printf("%s\n", saved ? "state saved" : "state not saved");
            std::fflush(stdout);
        } else if (!line.empty()) {
            std::fprintf(stderr, "zov-demo-server: unknown control '%s' (stall, answer, close, save)\n",
                         line.c_str());
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    zov::testing::demo_device_server::ports ports;
    bool have_discovery = false;
    std::string data_dir = ".";
    std::string commands_path;
    std::string stall_at;
    std::string_view name = "receiver";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--discovery-port" && has_value) {
            if (!read_port(argv[++i], ports.discovery))
                return usage();
            have_discovery = true;
        } else if (arg == "--control-port" && has_value) {
            if (!read_port(argv[++i], ports.control))
                return usage();
        } else if (arg == "--data-dir" && has_value) {
            data_dir = argv[++i];
        } else if (arg == "--commands" && has_value) {
            commands_path = argv[++i];
        } else if (arg == "--stall-at" && has_value && argv[i + 1][0] != '\0') {
            stall_at = argv[++i];
        } else if (!arg.starts_with("-")) {
            name = arg;
        } else {
            return usage();
        }
    }
    const auto make = devices().find(name);
    if (!have_discovery || make == devices().end())
        return usage();

    // Wait for the stop signals here instead of in a handler.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    const int stop_fd = ::signalfd(-1, &stop_signals, SFD_CLOEXEC);
    if (stop_fd < 0) {
        std::perror("zov-demo-server: signalfd");
        return 1;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> commands(nullptr, &std::fclose);
    if (!commands_path.empty()) {
        commands.reset(std::fopen(commands_path.c_str(), "ae"));
        if (!commands) {
            std::perror(("zov-demo-server: " + commands_path).c_str());
            return 1;
        }
    }

    try {
        zov::logging_early_initialize(data_dir);
        std::shared_ptr<device_shim> device = make->second();
        if (!device) {
            std::fprintf(stderr, "could not make the simulated device (see the log in %s)\n",
                         data_dir.c_str());
            return 1;
        }
        zov::testing::demo_device_server server(device, ports);
        if (commands || !stall_at.empty())
            server.on_command([file = commands.get(), &server, &stall_at](const std::string& command) {
                if (file) {
                    std::fprintf(file, "%s\n", command.c_str());
                    std::fflush(file);
                }
                if (!stall_at.empty() && command.starts_with(stall_at)) {
                    server.stall(true);
                    ZOV_INFO(zov_demo_server_log, "stalled at {}", command);
                    stall_at.clear(); // once
                }
            });
        std::printf("control port %u\ndiscovery port %u\n", server.control_port(), server.discovery_port());
        std::fflush(stdout);
        std::string pending;
        bool controls_open = true;
        for (;;) {
            pollfd fds[2] = {{stop_fd, POLLIN, 0}, {controls_open ? STDIN_FILENO : -1, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                break;
            if (fds[0].revents & POLLIN)
                break;
            if (fds[1].revents)
                controls_open = read_controls(pending, server, *device);
        }
        signalfd_siginfo received{};
        if (::read(stop_fd, &received, sizeof received) == sizeof received)
            ZOV_INFO(zov_demo_server_log, "stopping on signal {}", received.ssi_signo);
        server.stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zov-demo-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
