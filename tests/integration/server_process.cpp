/*
 * Spawns the device server as a child process, learns its ports and ends it with a signal. The
 * constructor sends the child's standard output to a file in the data folder and polls that file
 * until both port lines are there, so a constructed object has known ports. stop() and kill()
 * differ in their signal and both finish in wait(), which reaps the child and sets pid to -1. That
 * value means no process is left, and later calls then do nothing.
 */
#include "tests/integration/server_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace zov::integration {

namespace {

struct reported_ports {
    unsigned control = 0, discovery = 0;
    bool complete = false;
};

// The ports from the report's own lines ("control port N", "discovery port N");
// log lines may come before and between them.
reported_ports parse_report(const std::string& text) {
    reported_ports ports;
    bool control = false, discovery = false;
    size_t start = 0;
    // A line counts only once its newline is written; otherwise a half-written "control port 41"
    // could pass for port 41234. After the first match the short-circuit keeps later lines from
    // changing a port.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        control = control || std::sscanf(line.c_str(), "control port %u", &ports.control) == 1;
        discovery = discovery || std::sscanf(line.c_str(), "discovery port %u", &ports.discovery) == 1;
    }
    ports.complete = control && discovery;
    return ports;
}

// Reads the child's output file until both ports were printed or a minute passed.
std::string read_report(const std::string& path) {
    std::string text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (parse_report(text).complete)
            break;
        // Waits on another process: no clock of this one can stand in.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return text;
}

} // namespace

server_process::server_process(std::string device, std::string dir, uint16_t control_port,
                               uint16_t discovery_port)
    : data_dir(std::move(dir)) {
    // The output goes to a file: the server logs there for as long as it runs.
    const std::string output = data_dir + "/server-output.txt";
    std::vector<std::string> args = {ZOV_DEMO_SERVER,
                                     "--discovery-port",
                                     std::to_string(discovery_port),
                                     "--control-port",
                                     std::to_string(control_port),
                                     "--data-dir",
                                     data_dir,
                                     std::move(device)};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // The value of pid is unspecified after a failed spawn. posix_spawn returns its error
        // instead of setting errno.
        pid = -1;
        throw std::runtime_error("could not start " + args[0]);
    }
    const std::string report = read_report(output);
    const reported_ports ports = parse_report(report);
    if (!ports.complete) {
        // A constructor that throws gets no destructor call, so the child would be left running
        // without this.
        kill();
        throw std::runtime_error("the device server did not report its ports: " + report);
    }
    control = static_cast<uint16_t>(ports.control);
    discovery = static_cast<uint16_t>(ports.discovery);
}

server_process::~server_process() {
    if (pid > 0)
        stop();
}

int server_process::wait() {
    int status = 0;
    // A signal handled by this process can interrupt the wait, which is then simply repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the number may be given to another process, so it must not be signalled again.
    pid = -1;
    return status;
}

bool server_process::stop() {
    if (pid <= 0)
        return false;
    ::kill(pid, SIGTERM);
    const int status = wait();
    // A server ended by the signal itself, without an exit of its own, gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void server_process::kill() {
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    wait();
}

} // namespace zov::integration
