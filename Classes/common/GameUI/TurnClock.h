#pragma once
// The draining turn clock of a card table's seat: its share left, its colour from green-yellow
// through yellow to red, and the ticks at 5, 4, 3, 2, 1 and 0 seconds left.  Pure, so every table's
// seat node shows the same clock and tests step it without a screen.
class TurnClock {
public:
    struct Colour {
        int red = 90;
        int green = 255;
        int blue = 0;
    };

    // Starts from `seconds`; false (the clock stopped at once) for 0, a negative time or a time that
    // is not a number, which would divide by zero or never run out.
    // With `wholeSecondTicks` a clock of less than 5 seconds ticks at its whole seconds left (3, 2,
    // 1, 0 for 3 seconds) rather than on successive frames until the mark reaches the time left.
    bool start(float seconds, bool wholeSecondTicks = false);
    void stop() { running = false; }

    struct Step {
        float percent = 0;  // share left, 100 at the start
        bool tick = false;  // a whole second of the last five was passed in this frame
        bool ended = false; // the time ran out in this frame: the clock hides and stops
    };
    // One frame of `dt` seconds; a stopped clock returns a step with nothing to do.
    Step advance(float dt);

    bool isRunning() const { return running; }
    float secondsLeft() const { return left; }
    float totalSeconds() const { return total; }
    const Colour& colour() const { return shade; }

private:
    bool running = false;
    float total = 0;
    float left = 0;
    int nextTick = 5;
    Colour shade;
};
