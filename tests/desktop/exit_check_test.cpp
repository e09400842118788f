// A program of a build with the address sanitizer checks for leaks as it ends, scanning every thread still running.
// A library loaded at run time keeps each thread's thread-local variables in a block from malloc, and a block that
// starts 16 bytes past a page once made the check fault on a wild address and fail a sound run.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

namespace {

constexpr std::uintptr_t PAGE = 4096;
/// How far past a page a block starts when the check used to fault on it.
constexpr std::uintptr_t PAST_PAGE = 16;
/// The size of the module's thread-local variables, and so of each thread's block of them.
constexpr std::size_t BLOCK = 24;

using ThreadLocalBlock = char* (*)();

std::uintptr_t Address(const void* pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

/// Starts a thread that takes blocks of the module's size until the next one would start 16 bytes past a page, then
/// touches the module's variables. Gives whether their block landed there; that thread then stays, as a thread
/// still running when the program ends, and any other ends.
bool PlaceBlockOnNewThread(ThreadLocalBlock threadLocalBlock)
{
    std::promise<bool> placed;
    std::future<bool> answer = placed.get_future();
    std::thread([placed = std::move(placed), threadLocalBlock]() mutable {
        std::vector<void*> taken;
        // Reserved up front, so that the list's own storage takes none of the blocks being counted.
        taken.reserve(2 * PAGE);
        taken.push_back(std::malloc(BLOCK));
        while (taken.size() < taken.capacity()) {
            taken.push_back(std::malloc(BLOCK));
            const std::uintptr_t stride = Address(taken.back()) - Address(taken[taken.size() - 2]);
            if ((Address(taken.back()) + stride) % PAGE == PAST_PAGE) {
                break;
            }
        }
        const bool there = Address(threadLocalBlock()) % PAGE == PAST_PAGE;
        for (void* block : taken) {
            std::free(block);
        }
        placed.set_value(there);
        if (there) {
            for (;;) { // runs until the program ends
                ::pause();
            }
        }
    }).detach();
    return answer.get();
}

TEST(ExitCheck, PassesWithAThreadLocalBlockOfALoadedLibraryJustPastAPage)
{
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "only a build with the address sanitizer checks for leaks at exit";
#endif
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        void* module = ::dlopen(QUILLO_THREAD_LOCAL_MODULE, RTLD_NOW);
        if (module == nullptr) {
            std::fprintf(stderr, "%s\n", ::dlerror());
            std::_Exit(2);
        }
        const auto threadLocalBlock = reinterpret_cast<ThreadLocalBlock>(::dlsym(module, "ThreadLocalBlock"));
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (PlaceBlockOnNewThread(threadLocalBlock)) {
                // The leak check runs here, as the program ends with that thread still running.
                std::exit(0);
            }
        }
        std::_Exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    ASSERT_NE(WEXITSTATUS(status), 2) << "the module did not load";
    ASSERT_NE(WEXITSTATUS(status), 3) << "no thread's block landed just past a page: the allocator places blocks "
                                         "differently now, and this test needs a new way to put one there";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the leak check at exit failed; its report is on standard error above";
}

} // namespace
