#pragma once

#include "app/services/family/familyservice.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

namespace bw {

class AppLocalizations;
class AppSnackbar;
class Catalogue;
class Clipboard;
class SystemShare;

// What an invite sheet reaches of the program: the texts, the banners, the clipboard and the system's
// share facility.
struct FamilyInviteParts
{
    Catalogue &catalogue;
    QPointer<AppSnackbar> snackbar;
    Clipboard &clipboard;
    SystemShare &share;
};

// The invite sheet of one family, drawn from the family it was opened with: the link (the family's
// invite link), the code, the seats line, and the copy and share actions. It never reloads, so a sheet
// opened after the code changed shows the new code and one already open keeps the code it showed.
class FamilyInviteSheetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY textsChanged FINAL)
    // "2 of 5 members · 3 spots left".
    Q_PROPERTY(QString seatsLine READ seatsLine NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString link READ link CONSTANT FINAL)
    Q_PROPERTY(QString code READ code CONSTANT FINAL)

public:
    FamilyInviteSheetModel(FamilyInviteParts parts, family::FamilyInfo family, QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString seatsLine() const;
    [[nodiscard]] QString link() const
    {
        return m_link;
    }
    [[nodiscard]] QString code() const
    {
        return m_family.inviteCode;
    }
    // The invitation handed to the share facility.
    [[nodiscard]] QString shareMessage() const;

    // The copy rows' buttons: the value alone on the clipboard, and the row's banner.
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void copyCode();
    // The share button, anchored at the sheet (its box in window coordinates); the sheet stays open.
    Q_INVOKABLE void share(const QRectF &anchor);

Q_SIGNALS:
    void textsChanged();

private:
    [[nodiscard]] const AppLocalizations &texts() const;
    void copy(const QString &value, const QString &banner);

    FamilyInviteParts m_parts;
    family::FamilyInfo m_family;
    QString m_link;
};

} // namespace bw
