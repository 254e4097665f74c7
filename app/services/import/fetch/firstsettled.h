#pragma once

#include <QObject>

namespace bw {

// Settled once, by whichever of its contenders comes first (a step, its time limit, a cancel token);
// settled() follows from the event loop, so a waiter that starts waiting after the settling still hears
// it. A waiter holds the race it waits on, so the race cannot go before its signal.
class SettleOnce : public QObject
{
    Q_OBJECT

public:
    // The first call wins; the later ones change nothing. 0 stands for no winner yet.
    void settle(int winner);
    [[nodiscard]] int winner() const;

Q_SIGNALS:
    void settled();

private:
    int m_winner = 0;
};

// A race whose contenders are the values of Winner, an enumeration whose None is 0.
template<typename WinnerType>
class FirstSettled : public SettleOnce
{
public:
    using Winner = WinnerType;

    void settle(Winner winner)
    {
        SettleOnce::settle(static_cast<int>(winner));
    }
    [[nodiscard]] Winner winner() const
    {
        return static_cast<Winner>(SettleOnce::winner());
    }
};

} // namespace bw
