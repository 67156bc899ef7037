#pragma once
// One non-recursive mutex per engine. When its initialisation failed every
// lock and unlock is skipped; the audio callbacks then treat it as busy.

#include <pthread.h>

#include <cstdint>

struct EngineMutex
{
    int32_t initResult = -1;
    pthread_mutex_t mutex;

    bool exists() const { return initResult == 0; }
    // Blocking lock: program selection, state load/save, editor edits.
    void lock()
    {
        if (exists())
            pthread_mutex_lock(&mutex);
    }
    // Audio thread: never waits. False when busy or when the mutex does not exist.
    bool tryLock() { return exists() && pthread_mutex_trylock(&mutex) == 0; }
    void unlock()
    {
        if (exists())
            pthread_mutex_unlock(&mutex);
    }
};

// Scoped blocking lock for the non-audio threads.
class EngineLock
{
public:
    explicit EngineLock(EngineMutex* m) : held(m) { if (held) held->lock(); }
    ~EngineLock() { if (held) held->unlock(); }
    EngineLock(const EngineLock&) = delete;
    EngineLock& operator=(const EngineLock&) = delete;

private:
    EngineMutex* held;
};
