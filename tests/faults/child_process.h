#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace vemo {

// Runs work in a child process of its own, so that a mount namespace, a
// resource limit, a signal disposition or an open descriptor never outlives
// it, and gives back the text work returned. work returns nullopt when what it
// needs cannot be arranged here; so does RunInChild then. A child that ends
// any other way than by returning fails the test.
inline std::optional<std::string> RunInChild(const std::function<std::optional<std::string>()>& work) {
    constexpr int kCannotArrange = 77;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::string();
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::optional<std::string> said = work();
        if (!said) ::_exit(kCannotArrange);
        const auto size = static_cast<ssize_t>(said->size());
        ::_exit(::write(pipeFds[1], said->data(), said->size()) == size ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotArrange) return std::nullopt;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return received;
}

}  // namespace vemo
