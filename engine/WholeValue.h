#pragma once
// Fields that one thread writes while another reads them without the engine
// mutex (the record's slider values and ranges, the limiter threshold, the
// clip flags, the tempo-sync flag) are moved as
// whole values, so a reader sees the old or the new number, never a mix.

#include <atomic>
#include <cstdint>

static_assert(std::atomic_ref<float>::is_always_lock_free);
static_assert(std::atomic_ref<uint8_t>::is_always_lock_free);
static_assert(std::atomic_ref<uint16_t>::is_always_lock_free);
static_assert(std::atomic_ref<uint32_t>::is_always_lock_free);
static_assert(std::atomic_ref<uint64_t>::is_always_lock_free);
static_assert(std::atomic_ref<double>::is_always_lock_free);

template <typename T>
inline T loadWhole(const T& field)
{
    return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_relaxed);
}

template <typename T>
inline void storeWhole(T& field, T value)
{
    std::atomic_ref<T>(field).store(value, std::memory_order_relaxed);
}

