/*
 * Runs a program as a child process and talks to it over two pipes, one line of text out and one
 * line of JSON back. The constructor forks and starts it, Send posts a command and reads until a
 * whole line is in, and Quit, Kill or the destructor ends the run. Answers are matched to commands
 * by their order alone. Once the child's end is seen it is kept in m_status, since a child can be
 * waited for only once.
 */
#include "drive_process.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace Soak {

DriveProcess::DriveProcess(const std::vector<std::string>& prefix, const std::filesystem::path& program,
                           const std::vector<std::string>& arguments, std::filesystem::path errors)
    : m_errors(std::move(errors))
{
    int input[2];
    int output[2];
    // O_CLOEXEC keeps the pipe ends out of programs started from other threads; a stray copy of
    // the input's write end would hide the end of input that Quit gives by closing its own.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the program");
    }
    std::vector<std::string> words = prefix;
    words.push_back(program.string());
    words.insert(words.end(), arguments.begin(), arguments.end());
    m_child = ::fork();
    if (m_child == 0) {
        const int errorFile = ::open(m_errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(input[0], 0);
        ::dup2(output[1], 1);
        ::dup2(errorFile, 2);
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        // _Exit leaves the parent's copied output buffers unflushed, so its pending text is not
        // printed twice.
        std::_Exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    m_input = input[1];
    m_output = output[0];
    // A program that has gone must not end the soak with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

DriveProcess::~DriveProcess()
{
    if (Alive()) {
        Kill();
    }
    ::close(m_input);
    ::close(m_output);
}

void DriveProcess::Post(const std::string& command)
{
    const std::string line = command + "\n";
    [[maybe_unused]] const ssize_t written = ::write(m_input, line.data(), line.size());
}

std::optional<nlohmann::json> DriveProcess::Send(const std::string& command, double timeoutSeconds)
{
    Post(command);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        // One read can bring more than a line, so the buffer is searched before the clock and the
        // pipe; what follows the newline waits for the next call.
        if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
            const std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
            if (answer.is_discarded()) {
                answer = {{"ok", false}, {"error", "not one line of JSON: " + line}};
            }
            return answer;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd ready{m_output, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char chunk[65536];
        const ssize_t got = ::read(m_output, chunk, sizeof chunk);
        if (got <= 0) {
            return std::nullopt;
        }
        m_buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

// Asks every 10 ms. A hang gives -1 but leaves m_status empty, which is how Quit tells it from a
// death by signal, also -1.
int DriveProcess::Wait(double timeoutSeconds)
{
    if (m_status) {
        return *m_status;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = ::waitpid(m_child, &status, WNOHANG);
        if (done == m_child) {
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return *m_status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

int DriveProcess::Quit(double timeoutSeconds)
{
    if (m_status) {
        return *m_status;
    }
    Post("quit");
    ::close(m_input);
    // With -1 here the destructor's close just fails, instead of closing a descriptor that has
    // since been given the same number.
    m_input = -1;
    const int status = Wait(timeoutSeconds);
    if (!m_status) {
        Kill();
        return -1;
    }
    return status;
}

void DriveProcess::Kill()
{
    if (m_status) {
        return;
    }
    ::kill(m_child, SIGKILL);
    // Reaps the child, so no zombie stays behind.
    int status = 0;
    ::waitpid(m_child, &status, 0);
    m_status = -1;
}

bool DriveProcess::Alive()
{
    if (m_status) {
        return false;
    }
    int status = 0;
    if (::waitpid(m_child, &status, WNOHANG) == m_child) {
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return true;
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace Soak
