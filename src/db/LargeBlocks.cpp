#include "db/LargeBlocks.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace db {
namespace {

constexpr std::size_t kLargePage = std::size_t(2) << 20;

std::size_t roundedUp(std::size_t bytes) { return (bytes + kLargePage - 1) & ~(kLargePage - 1); }

} // namespace

void* allocateLarge(std::size_t bytes)
{
    if (bytes < kLargePage)
        return ::operator new(bytes);
    // One large page more is mapped; what lies before the first aligned address and after the
    // block is given back at once.
    const std::size_t size = roundedUp(bytes);
    void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    char* const start = static_cast<char*>(mapped);
    char* const end = start + size + kLargePage;
    char* const block =
        reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1));
    if (block > start)
        munmap(start, std::size_t(block - start));
    if (block + size < end)
        munmap(block + size, std::size_t(end - (block + size)));
    madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void releaseLarge(void* block, std::size_t bytes) noexcept
{
    if (bytes < kLargePage)
        ::operator delete(block);
    else
        munmap(block, roundedUp(bytes));
}

} // namespace db
