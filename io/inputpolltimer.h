#pragma once

// The 200 ms rhythm of input polling. The main window steps it once per 25 ms
// show tick; it only runs while the live board is open and the interfaces'
// triggers are enabled, so a closed live board never makes a frame wait for
// an answer.
class CInputPollTimer
{
public:
    static constexpr int kTickMs = 25;
    static constexpr int kPeriodMs = 200;

    // True on the tick that polls (one in eight); the accumulator then starts
    // again from 0. Without both conditions nothing accumulates.
    bool Step(bool bLiveBoardOpen, bool bSaTriggers);

    int AccumulatedMs() const { return m_nAccumulatedMs; }
    void Reset() { m_nAccumulatedMs = 0; }

private:
    int m_nAccumulatedMs = 0;
};
