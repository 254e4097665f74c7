#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace bw {

// The cookbook the library shows, as the library's providers follow it: none, or an id. The shell's
// selection feeds it; providers only read it and listen for changed().
class SelectedCookbook final : public QObject
{
    Q_OBJECT

public:
    explicit SelectedCookbook(std::optional<QString> id = std::nullopt, QObject *parent = nullptr);

    [[nodiscard]] const std::optional<QString> &id() const;
    // The selected id, or "starter" without one: the cookbook whose lists the library falls back to.
    [[nodiscard]] QString idOrStarter() const;
    // An empty id counts as none.
    void setId(std::optional<QString> id);

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_id;
};

} // namespace bw
