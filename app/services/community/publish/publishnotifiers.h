#pragma once

#include "app/services/community/publish/publicationupdater.h"
#include "app/services/community/publish/publishpipeline.h"

#include <QObject>

#include <memory>
#include <optional>

namespace bw::community {

// The progress of the publish the wizard runs, which the first step of every wizard and the
// my-publications screen follow; it outlives the wizard that set it. None at start.
class PublishProgressNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<PublishProgress> &value() const
    {
        return m_value;
    }
    // Tells of a value that differs from the one held.
    void setValue(std::optional<PublishProgress> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<PublishProgress> m_value;
};

// The progress of the one update of all own publications, which the my-publications screen's panel
// shows; it outlives the screen that started the run. None at start and once the user has dismissed
// the summary. The value keeps the identity of its summary object, which the screen compares.
class UpdateAllProgressNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<UpdateAllProgress> &value() const
    {
        return m_value;
    }
    // Tells of a value that differs from the one held.
    void setValue(std::optional<UpdateAllProgress> value);

Q_SIGNALS:
    void changed();

private:
    std::optional<UpdateAllProgress> m_value;
};

// The one update of all own publications that may run in the program: the control of the run in
// progress, empty when none runs. The my-publications screens start and stop it through here, and
// the run goes on when the screen that started it closes.
class UpdateAllSlot : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool running() const
    {
        return m_control != nullptr;
    }
    [[nodiscard]] const std::shared_ptr<UpdateAllControl> &control() const
    {
        return m_control;
    }
    // Holds the control of a run that starts; false (and nothing held) while another one runs.
    [[nodiscard]] bool hold(std::shared_ptr<UpdateAllControl> control);
    // Empties the slot once the run has ended.
    void release();
    // Stops the run in progress, if any, and marks the progress shown as stopping unless it already
    // carries the run's summary.
    void stop(UpdateAllProgressNotifier &progress);

Q_SIGNALS:
    void runningChanged();

private:
    std::shared_ptr<UpdateAllControl> m_control;
};

} // namespace bw::community
