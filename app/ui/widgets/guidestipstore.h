#pragma once

#include <QObject>
#include <QStringView>

namespace bw {

class Preferences;

// The preference behind the guides tip card: whether the user has closed the card or followed it to
// the guides, after which it never shows again on this installation. Absent and a stored false both
// mean not yet; only true is ever written.
class GuidesTipStore : public QObject
{
    Q_OBJECT

public:
    static constexpr QStringView dismissedKey = u"guides_tip_dismissed";

    // Without preferences (a store that cannot be obtained) the card never shows. The preferences
    // must outlive the object.
    explicit GuidesTipStore(Preferences *preferences, QObject *parent = nullptr);

    // Whether a card may show: the store is there and the tip was never dismissed.
    [[nodiscard]] bool mayShow() const;
    // Writes the dismissal; without a store nothing is written, and later cards stay hidden anyway.
    void dismiss();

private:
    Preferences *m_preferences;
};

} // namespace bw
