#pragma once
// Runs body(row) for every row on all cores; rows are independent.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace ventolux::pictures {

template <class Body>
void forEachRow(int rows, Body body) {
    std::atomic<int> next{0};
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < count; ++i)
        workers.emplace_back([&] {
            for (int row = next++; row < rows; row = next++) body(row);
        });
    for (std::thread& w : workers) w.join();
}

}  // namespace ventolux::pictures
