#pragma once
// The real game binary as a child process: started with its output in a file, watched, ended.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

class GameProcess {
public:
    // Starts build/tabbyvale with the arguments; stdout and stderr go to `output`.
    GameProcess(const std::vector<std::string>& anArguments, std::filesystem::path anOutput)
        : pOutput(std::move(anOutput)) {
        std::vector<std::string> tArgs = {std::string(TV_BUILD_DIR) + "/tabbyvale"};
        tArgs.insert(tArgs.end(), anArguments.begin(), anArguments.end());
        pPid = ::fork();
        if (pPid == 0) {
            const int tFd = ::open(pOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(tFd, 1);
            ::dup2(tFd, 2);
            std::vector<char*> tArgv;
            for (std::string& tArg : tArgs) tArgv.push_back(tArg.data());
            tArgv.push_back(nullptr);
            ::execv(tArgv[0], tArgv.data());
            ::_exit(127);
        }
    }
    ~GameProcess() {
        if (pPid > 0 && !pDone) {
            ::kill(pPid, SIGKILL);
            ::waitpid(pPid, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pPid; }

    std::string Output() const {
        std::ifstream tIn(pOutput, std::ios::binary);
        return {std::istreambuf_iterator<char>(tIn), std::istreambuf_iterator<char>()};
    }

    // The exit status, or -1 when it did not end by itself within the time (it is then killed),
    // or 128 + the signal that ended it.
    int Wait(double aSeconds) {
        const auto tEnd =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
        int tStatus = 0;
        while (std::chrono::steady_clock::now() < tEnd) {
            if (::waitpid(pPid, &tStatus, WNOHANG) == pPid) {
                pDone = true;
                return WIFEXITED(tStatus) ? WEXITSTATUS(tStatus) : 128 + WTERMSIG(tStatus);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pPid, SIGKILL);
        ::waitpid(pPid, nullptr, 0);
        pDone = true;
        return -1;
    }

    bool Running() {
        int tStatus = 0;
        return !pDone && ::waitpid(pPid, &tStatus, WNOHANG) == 0;
    }

private:
    std::filesystem::path pOutput;
    pid_t pPid = -1;
    bool pDone = false;
};

// Polls until the condition holds; false after the time.
template <class F>
bool WaitUntil(F aCondition, double aSeconds) {
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::duration<double>(aSeconds);
    while (std::chrono::steady_clock::now() < tEnd) {
        if (aCondition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return aCondition();
}

// A fresh folder for one test.
inline std::filesystem::path SessionFolder(const std::string& aPrefix) {
    const std::filesystem::path tFolder =
        std::filesystem::temp_directory_path() /
        (aPrefix + "-" + std::to_string(::getpid()) + "-" +
         testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(tFolder);
    std::filesystem::create_directories(tFolder);
    return tFolder;
}
