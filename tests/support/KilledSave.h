#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/store/BoxStore.h"
#include "tests/support/TempDir.h"

namespace zorvath::testing {

// Saves run in a child process on a copy of a store file and killed with SIGKILL part-way. The child is a fork
// of the test with its game as it stands; it writes through a connection of its own to its copy, so that
// nothing of the test's own store is shared across the fork.
class KilledSave {
public:
    // `store` is the store the game saves into; `before` the bytes of the store file that every run starts from.
    KilledSave(engine::BoxStore& store, std::string before) : store_(store), before_(std::move(before)) {}

    // Runs `save` once in a child killed at its `killAt`-th write step (never when 0). The copy it wrote;
    // `killed` tells whether the kill came.
    std::filesystem::path atStep(int killAt, const std::function<void()>& save, bool& killed) {
        const std::filesystem::path file = freshCopy();
        const pid_t child = fork();
        if (child == 0) {
            useCopy(file);
            int steps = 0;
            store_.setWriteStepHook([&](engine::WriteStep) {
                if (++steps == killAt) raise(SIGKILL);
            });
            save();
            _exit(0);
        }
        killed = waitForKill(child);
        return file;
    }

    // Runs `save` over and over in a child killed after a random time; the copy it left.
    std::filesystem::path atRandom(const std::function<void()>& save) {
        const std::filesystem::path file = freshCopy();
        int ready[2];
        if (pipe(ready) != 0) std::abort();
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            useCopy(file);
            const char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(1);
            for (;;) save();
        }
        close(ready[1]);
        char go = 0;
        EXPECT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random_)));
        kill(child, SIGKILL);
        EXPECT_TRUE(waitForKill(child));
        return file;
    }

    // The store in the copy as the game would open it next; fails the test when it would say it was damaged.
    static nlohmann::json reopen(const std::filesystem::path& file) {
        engine::BoxStore::Opened opened = engine::BoxStore::open(file);
        EXPECT_EQ(opened.problem, "");
        EXPECT_FALSE(opened.movedTo.has_value());
        return opened.store.toJson();
    }

    // Every box of `found` is one of `allowed`'s versions of it, whole.
    static void expectOneOf(const nlohmann::json& found, const std::vector<nlohmann::json>& allowed,
                            const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(found.size(), allowed[0].size()) << found.dump();
        for (const auto& [name, box] : found.items()) {
            bool known = false;
            for (const nlohmann::json& state : allowed) known = known || (state.contains(name) && state[name] == box);
            EXPECT_TRUE(known) << name << ": " << box.dump();
        }
    }

private:
    std::filesystem::path freshCopy() {
        const std::filesystem::path file = dir_ / ("run" + std::to_string(++runs_) + ".sqlite3");
        writeFile(file, before_);
        return file;
    }

    // The inherited connection is left open and unused: closing it in the child could touch the parent's locks.
    void useCopy(const std::filesystem::path& file) {
        new engine::BoxStore(store_);
        store_ = engine::BoxStore::open(file).store;
    }

    static bool waitForKill(pid_t child) {
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    engine::BoxStore& store_;
    std::string before_;
    TempDir dir_;
    int runs_ = 0;
    std::mt19937 random_{20261224};
};

}  // namespace zorvath::testing
