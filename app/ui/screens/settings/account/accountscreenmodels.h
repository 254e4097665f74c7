#pragma once

#include "app/ui/screens/settings/account/accountrules.h"
#include "app/ui/screens/settings/account/accountscreenservices.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;

// The account screen's state: which body shows (signed in needs the account and its token), the
// signed-out body's sign-in with its error strip, the danger zone's sign-out and the account's
// deletion. It holds no state of its own but the sign-in state it follows, so signing in, out and a
// deletion switch the body without navigation.
class AccountScreenModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AccountScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY stateChanged FINAL)
    // A sign-in (or a restore, or a deletion) runs: the button shows a spinner and Cancel shows.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
    // The message of the last sign-in's failure; empty without one (no strip).
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged FINAL)
    // The signed-in account's id, which the community card fetches for; empty signed out.
    Q_PROPERTY(QString userId READ userId NOTIFY stateChanged FINAL)

public:
    explicit AccountScreenModel(QObject *parent = nullptr);
    ~AccountScreenModel() override;

    [[nodiscard]] AccountScreenServices *services() const;
    // Set once, by QML; later calls are ignored.
    void setServices(AccountScreenServices *services);

    [[nodiscard]] bool signedIn() const;
    [[nodiscard]] bool loading() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString userId() const;

    Q_INVOKABLE void signIn();
    Q_INVOKABLE void cancelSignIn();
    // The × of the error strip.
    Q_INVOKABLE void clearError();
    // At once, with no question.
    Q_INVOKABLE void signOut();
    // Whether the delete dialog's field holds the word that enables "Delete Forever".
    Q_INVOKABLE [[nodiscard]] bool deleteConfirmed(const QString &typed) const;
    // Deletes the account at the backend (the library on this device stays); a refusal shows
    // deleteAccountFailed while this screen is still shown.
    Q_INVOKABLE void deleteAccount();

Q_SIGNALS:
    void servicesChanged();
    void stateChanged();

private:
    [[nodiscard]] QCoro::Task<> runDeletion();

    QPointer<AccountScreenServices> m_services;
};

// The profile header of the signed-in body: the account's picture, name and e-mail address, the
// picture's change through the picture library and its removal, and the edit-name sheet's field with
// its rule, counter and save. Every change goes to the backend through the state holder's
// updateProfile; the header then follows the account it answered.
class ProfileHeaderModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AccountScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // A picture's change (an upload or the removal) runs: the avatar shows a spinner and takes no tap.
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged FINAL)
    Q_PROPERTY(QString displayName READ displayName NOTIFY accountChanged FINAL)
    Q_PROPERTY(QString email READ email NOTIFY accountChanged FINAL)
    // The circle's letter ("?" for an empty display name).
    Q_PROPERTY(QString letter READ letter NOTIFY accountChanged FINAL)
    // Where the picture loads from; empty when there is none or its reference is refused.
    Q_PROPERTY(QUrl avatarSource READ avatarSource NOTIFY accountChanged FINAL)
    // The account has a picture (the picture sheet then offers its removal).
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY accountChanged FINAL)
    // The edit-name sheet's field, always within the limit.
    Q_PROPERTY(QString nameDraft READ nameDraft WRITE setNameDraft NOTIFY nameDraftChanged FINAL)
    // The text under the field; empty when the name is fine or blank.
    Q_PROPERTY(QString nameError READ nameError NOTIFY nameDraftChanged FINAL)
    Q_PROPERTY(bool canSaveName READ canSaveName NOTIFY nameDraftChanged FINAL)
    // "n/30", n the untrimmed text's UTF-16 units.
    Q_PROPERTY(QString nameCounter READ nameCounter NOTIFY nameDraftChanged FINAL)

public:
    explicit ProfileHeaderModel(QObject *parent = nullptr);
    ~ProfileHeaderModel() override;

    [[nodiscard]] AccountScreenServices *services() const;
    void setServices(AccountScreenServices *services);

    [[nodiscard]] bool uploading() const;
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString email() const;
    [[nodiscard]] QString letter() const;
    [[nodiscard]] QUrl avatarSource() const;
    [[nodiscard]] bool hasPicture() const;
    [[nodiscard]] QString nameDraft() const;
    // Keeps the text within the limit; the field shows what this keeps.
    void setNameDraft(const QString &text);
    [[nodiscard]] QString nameError() const;
    [[nodiscard]] bool canSaveName() const;
    [[nodiscard]] QString nameCounter() const;

    // The sheet opens with the account's name (empty without one, never the e-mail's part).
    Q_INVOKABLE void startNameEdit();
    // Sends the trimmed name; the banner tells the answer while the header is shown.
    Q_INVOKABLE void saveName();
    // The picture sheet's rows: nothing while a change runs.
    Q_INVOKABLE void pickPicture();
    Q_INVOKABLE void removePicture();

Q_SIGNALS:
    void servicesChanged();
    void uploadingChanged();
    void accountChanged();
    void nameDraftChanged();

private:
    [[nodiscard]] QCoro::Task<> sendName(QString name);
    [[nodiscard]] QCoro::Task<> changePicture(bool remove);
    void setUploading(bool uploading);
    [[nodiscard]] const AppLocalizations &texts() const;

    QPointer<AccountScreenServices> m_services;
    bool m_uploading = false;
    QString m_nameDraft;
};

// The community card: its one fetch of the account's figures, started when the card is made and held
// for its life, so a redraw asks nothing again.
class CommunityStatsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AccountScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // "loading", "none" (the invitation) or "figures".
    Q_PROPERTY(QString state READ state NOTIFY figuresChanged FINAL)
    // Plain decimal integers, without grouping.
    Q_PROPERTY(QString downloadsText READ downloadsText NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString followersText READ followersText NOTIFY figuresChanged FINAL)
    Q_PROPERTY(QString followingText READ followingText NOTIFY figuresChanged FINAL)
    // The invitation opens the community screen, where that screen is built.
    Q_PROPERTY(bool invitationTappable READ invitationTappable NOTIFY servicesChanged FINAL)

public:
    explicit CommunityStatsModel(QObject *parent = nullptr);
    ~CommunityStatsModel() override;

    [[nodiscard]] AccountScreenServices *services() const;
    // Set once, by QML: starts the fetch.
    void setServices(AccountScreenServices *services);

    [[nodiscard]] QString state() const;
    [[nodiscard]] QString downloadsText() const;
    [[nodiscard]] QString followersText() const;
    [[nodiscard]] QString followingText() const;
    [[nodiscard]] bool invitationTappable() const;
    [[nodiscard]] std::optional<accountscreen::CommunityFigures> figures() const;

    Q_INVOKABLE void openCommunity();

Q_SIGNALS:
    void servicesChanged();
    void figuresChanged();

private:
    [[nodiscard]] QCoro::Task<> fetch(QString userId);

    QPointer<AccountScreenServices> m_services;
    bool m_done = false;
    std::optional<accountscreen::CommunityFigures> m_figures;
};

// The cloud sync card: its own syncing flag (automatic runs leave it down), the subtitle's rules over
// the sync state and the engine's photos-stuck flag, the manual run with its banner, and the warnings
// of the last run.
class CloudSyncCardModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::AccountScreenServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // A run this card started is under way.
    Q_PROPERTY(bool syncing READ syncing NOTIFY syncingChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged FINAL)
    Q_PROPERTY(bool subtitleIsError READ subtitleIsError NOTIFY subtitleChanged FINAL)
    // The warnings of the last run, which the card's SyncHealthTiles show.
    Q_PROPERTY(bool sharedPushFailed READ sharedPushFailed NOTIFY healthChanged FINAL)
    Q_PROPERTY(bool sharedPullFailed READ sharedPullFailed NOTIFY healthChanged FINAL)
    Q_PROPERTY(bool pantryFailed READ pantryFailed NOTIFY healthChanged FINAL)

public:
    explicit CloudSyncCardModel(QObject *parent = nullptr);
    ~CloudSyncCardModel() override;

    [[nodiscard]] AccountScreenServices *services() const;
    void setServices(AccountScreenServices *services);

    [[nodiscard]] bool syncing() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool subtitleIsError() const;
    [[nodiscard]] bool sharedPushFailed() const;
    [[nodiscard]] bool sharedPullFailed() const;
    [[nodiscard]] bool pantryFailed() const;

    // "Sync": nothing while this card's run is under way.
    Q_INVOKABLE void sync();

Q_SIGNALS:
    void servicesChanged();
    void syncingChanged();
    void subtitleChanged();
    void healthChanged();

private:
    [[nodiscard]] QCoro::Task<> run();
    void updateSubtitle();

    QPointer<AccountScreenServices> m_services;
    bool m_syncing = false;
    accountscreen::SyncSubtitle m_subtitle;
};

} // namespace bw
