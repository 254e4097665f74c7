#include "app/ui/widgets/family_share_sheet/familysharesheets.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"

#include <QFuture>
#include <QPromise>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace bw {

struct LeaveCookbookPrompt::Question
{
    QString cookbookName;
    QPromise<bool> answer;
};

LeaveCookbookPrompt::LeaveCookbookPrompt(const Catalogue &catalogue, QObject *parent) : QObject(parent), m_catalogue(catalogue)
{
    connect(&m_catalogue, &Catalogue::languageChanged, this, &LeaveCookbookPrompt::openChanged);
}

LeaveCookbookPrompt::~LeaveCookbookPrompt()
{
    answer(false);
}

QCoro::Task<bool> LeaveCookbookPrompt::ask(QString cookbookName)
{
    answer(false);
    auto question = std::make_shared<Question>();
    question->cookbookName = std::move(cookbookName);
    question->answer.start();
    QFuture<bool> answered = question->answer.future();
    m_question = question;
    Q_EMIT openChanged();
    co_await answered;
    // A promise finished without a result (its prompt went) counts as no.
    co_return answered.resultCount() > 0 && answered.result();
}

bool LeaveCookbookPrompt::isOpen() const
{
    return m_question != nullptr;
}

QString LeaveCookbookPrompt::title() const
{
    return m_catalogue.texts().cookbookLeave();
}

QString LeaveCookbookPrompt::message() const
{
    return m_question ? m_catalogue.texts().cookbookLeaveConfirm(m_question->cookbookName) : QString();
}

QString LeaveCookbookPrompt::cancelLabel() const
{
    return m_catalogue.texts().actionCancel();
}

QString LeaveCookbookPrompt::confirmLabel() const
{
    return m_catalogue.texts().familyLeaveAction();
}

void LeaveCookbookPrompt::answer(bool leave)
{
    if (!m_question) {
        return;
    }
    // The question leaves the member before its waiter resumes, so an answer that asks again opens a
    // question of its own.
    std::shared_ptr<Question> question = std::move(m_question);
    m_question.reset();
    question->answer.addResult(leave);
    question->answer.finish();
    Q_EMIT openChanged();
}

FamilyShareSheets::FamilyShareSheets(ResourceShareSheetServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_leavePrompt(m_services.catalogue)
{
}

FamilyShareSheets::~FamilyShareSheets() = default;

void FamilyShareSheets::show(const QString &resourceId, const QString &name, const QString &resourceType)
{
    auto *sheet = new ResourceShareSheetModel(m_services, resourceType, resourceId, name, this);
    // The sheet goes with its view; a request still under way finds it gone and shows nothing.
    connect(sheet, &ResourceShareSheetModel::closed, sheet, &QObject::deleteLater);
    sheet->reload();
    Q_EMIT sheetRequested(sheet);
}

LeaveCookbookPrompt *FamilyShareSheets::leavePrompt()
{
    return &m_leavePrompt;
}

} // namespace bw

#include "moc_familysharesheets.cpp"
