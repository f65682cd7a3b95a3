#pragma once

// While alive, whatever the sound libraries write to the process's standard error goes
// nowhere: without a sound card ALSA and OpenAL Soft each explain it at length, and the
// player only needs our one line. Our own messages are written after it has gone.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;  // the real standard error, put back on destruction
};
