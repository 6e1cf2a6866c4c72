#pragma once

#include <cstddef>
#include <new>

namespace tarvona {

// Allocates on 64-byte cache lines, so that arrays of one element type that are
// indexed alike share their alignment (what the detector's streaming stores need).
template <typename T>
struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t alignment{64};

    CacheLineAllocator() = default;
    template <typename U>
    CacheLineAllocator(const CacheLineAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), alignment)); }
    void deallocate(T* p, std::size_t) { ::operator delete(p, alignment); }

    template <typename U>
    bool operator==(const CacheLineAllocator<U>&) const { return true; }
};

}  // namespace tarvona
