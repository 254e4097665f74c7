#pragma once

#include "app/ui/widgets/guidestipstore.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace bw {

// One guides tip card's state: hidden until its store has answered, then shown only when the tip was
// never dismissed. A dismissal hides the card at once and is written for every later card.
class GuidesTipCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Where the dismissal is kept (App.guidesTip); none, as a store that cannot be obtained, keeps the
    // card hidden.
    Q_PROPERTY(bw::GuidesTipStore *store READ store WRITE setStore NOTIFY storeChanged FINAL)
    // Whether the card shows; false until the store has answered.
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged FINAL)

public:
    explicit GuidesTipCardState(QObject *parent = nullptr);

    [[nodiscard]] GuidesTipStore *store() const;
    void setStore(GuidesTipStore *store);
    [[nodiscard]] bool isShown() const;

    // Hides the card and writes the dismissal.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void storeChanged();
    void shownChanged();

private:
    void setShown(bool shown);

    QPointer<GuidesTipStore> m_store;
    bool m_shown = false;
    bool m_dismissed = false;
};

} // namespace bw
