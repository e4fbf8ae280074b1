// computeProfile must not touch the heap. This executable replaces the global
// allocation functions so that every allocation made while counting is seen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "kinematics/profile_results.hpp"

namespace {

// Gates both allocation helpers, so memory that gtest or the setup code takes outside a measured
// stretch is not counted.
bool counting = false;
long allocations = 0;

// malloc(0) may return null, which would look like running out of memory here, so a request for 0
// bytes asks for 1. A real failure throws, as the plain operator new must.
void* allocate(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting) ++allocations;
    const std::size_t a = static_cast<std::size_t>(alignment);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
    // alignment 64 give (100 + 63) / 64 * 64 = 128. A size of 0 stays 0, and the next line then
    // asks for one whole alignment unit.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow form reports failure by a null pointer. An exception leaving a noexcept function
// would end the program, so the one from allocate is caught here; the attempt is still counted.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
// Memory from malloc and from aligned_alloc both goes back through free, so each delete form below
// can ignore size and alignment. They are replaced together with the new forms because a pointer
// must be released by the partner of what allocated it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace ventolux {
namespace {

// Counts the allocations of one computeProfile call. The status is checked only after the flag is
// lowered, because a failing expectation builds its message on the heap and would be counted too.
long allocationsDuring(const WindProfile& profile, ProfileStatus expected) {
    allocations = 0;
    counting = true;
    const ProfileOutcome outcome = computeProfile(profile);
    counting = false;
    EXPECT_EQ(outcome.status, expected);
    return allocations;
}

struct Case {
    const char* what;
    ElevationCategory category;
    std::vector<std::string> texts;
    ProfileStatus status;
};

TEST(ComputeProfileAllocation, NoHeapAllocation) {
    // Texts longer than the short-string buffer, so that a copy would allocate.
    const Case cases[] = {
        {"low",
         ElevationCategory::Low,
         {"359.5", "10", "1.5", "12.5", "1000", "13.5", "250", "-5", "10000", "30", "270", "40.5", "275",
          "45.000000000000000000000000", "0.5", "28.5", "240.50", "25", "2500.0"},
         ProfileStatus::Computed},
        {"mid",
         ElevationCategory::Mid,
         {"160", "10", "190", "15", "210", "20", "230", "25.5", "240", "30", "250", "-35", "260", "50", "240.5", "28.5",
          "240.5", "20", "   1500.75000000000000000000000   "},
         ProfileStatus::Computed},
        {"high",
         ElevationCategory::High,
         {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50", "0", "0", "270", "20", "3000"},
         ProfileStatus::Computed},
        {"not a number",
         ElevationCategory::High,
         {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50", "0", "0", "270", "20",
          "three thousand joules per kilogram"},
         ProfileStatus::NotANumber},
        {"incomplete",
         ElevationCategory::High,
         {"180", "10", "270", "10", "270", "20", "270", "30", "270", "40", "270", "50", "0", "0", "270", "20", ""},
         ProfileStatus::Incomplete},
    };
    for (const Case& c : cases) {
        // Built before counting starts, since the profile's own strings and vectors allocate.
        const WindProfile profile = profileFromChain(c.category, c.texts);
        EXPECT_EQ(allocationsDuring(profile, c.status), 0) << c.what;
    }
}

TEST(ComputeProfileAllocation, TheCounterSeesAllocations) {
    // Proves the replacement is in force: building a profile allocates.
    allocations = 0;
    counting = true;
    const WindProfile profile = profileFromChain(ElevationCategory::Low, {"a long text beyond the small buffer"});
    counting = false;
    EXPECT_GT(allocations, 0);
    // The chain holds a single text, yet the profile has all seven Low levels: fields without a
    // text still exist.
    EXPECT_EQ(profile.levelTexts.size(), 7u);
}

}  // namespace
}  // namespace ventolux

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
