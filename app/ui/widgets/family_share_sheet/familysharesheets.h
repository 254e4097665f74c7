#pragma once

#include "app/services/family/resourcesharesheet.h"
#include "app/ui/widgets/family_share_sheet/resourcesharesheetmodel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace bw {

// The question before a shared cookbook is left: one at a time, answered by the window's dialog with
// its leave button (true) or by its cancel button or any other way of closing it (false).
class LeaveCookbookPrompt final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY openChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY openChanged FINAL)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY openChanged FINAL)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY openChanged FINAL)

public:
    explicit LeaveCookbookPrompt(const Catalogue &catalogue, QObject *parent = nullptr);
    ~LeaveCookbookPrompt() override;

    // True only when the user chose to leave. A question asked while one is open answers the open one no.
    [[nodiscard]] QCoro::Task<bool> ask(QString cookbookName);

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString cancelLabel() const;
    [[nodiscard]] QString confirmLabel() const;

    Q_INVOKABLE void answer(bool leave);

Q_SIGNALS:
    void openChanged();

private:
    struct Question;

    const Catalogue &m_catalogue;
    std::shared_ptr<Question> m_question;
};

// The family share sheets of lists and cookbooks, as the window's host shows them: each sheet gets a
// model of its own (sheetRequested), which the host tells when its view has gone; the leave question
// of shared cookbooks is asked through the same host.
class FamilyShareSheets final : public QObject, public family::ResourceShareSheet
{
    Q_OBJECT
    Q_PROPERTY(bw::LeaveCookbookPrompt *leavePrompt READ leavePrompt CONSTANT FINAL)

public:
    explicit FamilyShareSheets(ResourceShareSheetServices services, QObject *parent = nullptr);
    ~FamilyShareSheets() override;

    void show(const QString &resourceId, const QString &name, const QString &resourceType) override;
    [[nodiscard]] LeaveCookbookPrompt *leavePrompt();

Q_SIGNALS:
    // Show the sheet; once its view has gone, or when it cannot be shown, call its viewClosed(). The
    // sheet has begun reading its grants.
    void sheetRequested(bw::ResourceShareSheetModel *sheet);

private:
    ResourceShareSheetServices m_services;
    LeaveCookbookPrompt m_leavePrompt;
};

} // namespace bw
