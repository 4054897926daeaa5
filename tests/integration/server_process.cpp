#include "tests/integration/server_process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace zov::integration {

namespace {

// Reads the child's report until both ports were printed or a minute passed.
std::string read_report(int fd) {
    std::string text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (text.find("discovery port ") == std::string::npos || text.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

} // namespace

server_process::server_process(std::string device, std::string dir, uint16_t control_port,
                               uint16_t discovery_port)
    : data_dir(std::move(dir)) {
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> args = {ZOV_DEMO_SERVER,
                                     "--discovery-port",
                                     std::to_string(discovery_port),
                                     "--control-port",
                                     std::to_string(control_port),
                                     "--data-dir",
                                     data_dir,
                                     std::move(device)};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        pid = -1;
        throw std::runtime_error("could not start " + args[0]);
    }
    const std::string report = read_report(out[0]);
    ::close(out[0]);
    unsigned c = 0, d = 0;
    if (std::sscanf(report.c_str(), "control port %u\ndiscovery port %u", &c, &d) != 2) {
        kill();
        throw std::runtime_error("the device server did not report its ports: " + report);
    }
    control = static_cast<uint16_t>(c);
    discovery = static_cast<uint16_t>(d);
}

server_process::~server_process() {
    if (pid > 0)
        stop();
}

int server_process::wait() {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    return status;
}

bool server_process::stop() {
    if (pid <= 0)
        return false;
    ::kill(pid, SIGTERM);
    const int status = wait();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void server_process::kill() {
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    wait();
}

} // namespace zov::integration
