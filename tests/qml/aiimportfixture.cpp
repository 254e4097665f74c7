/*
 * Gives the QML tests of the assistant import screen a set of services built once, in the
 * constructor, over the test root's database, catalogue and snackbar, with a clipboard and a file
 * chooser that the test controls. A test sets the clipboard or the file answer, lets the screen
 * act, then reads the clipboard back or counts rows. The database helpers wait for their query to
 * finish, so the next line of a test already sees its effect.
 */
#include "aiimportfixture.h"

#include "app/database/appdatabase.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/ui/screens/import/assistant/aiimportmodel.h"
#include "app/ui/widgets/sharedcontrols.h"

#include <QFile>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

class AiImportFixture::Chooser final : public bw::FileChooser
{
public:
    // Stays set after a dialog has used it, so repeated dialogs give the same answer until
    // answerFileDialog() changes it; nullopt stands for a cancelled dialog.
    std::optional<QString> path;

    QCoro::Task<bw::FileChoice> chooseFile(QString, QStringList) override
    {
        co_return bw::FileChoice { .path = path, .error = {} };
    }
    QCoro::Task<bw::FileChoice> chooseSaveLocation(QString, QString, QStringList) override
    {
        co_return bw::FileChoice {};
    }
};

AiImportFixture::AiImportFixture(bw::AppRoot &root, QObject *parent) : QObject(parent), m_root(root), m_chooser(std::make_unique<Chooser>())
{
    m_services = std::make_unique<bw::AiImportServices>(bw::AiImportServices::Parts {
        .database = root.databases().database(),
        .catalogue = root.catalogue(),
        .snackbar = &root.controls().snackbar(),
        .clipboard = m_clipboard,
        .fileChooser = *m_chooser,
        .documentsFolder = m_files.path(),
        .openRecipe = {},
    });
}

// Defined here because the header only forward declares Chooser, and unique_ptr needs the complete
// type to delete it.
AiImportFixture::~AiImportFixture() = default;

bw::AiImportServices *AiImportFixture::services() const
{
    return m_services.get();
}

void AiImportFixture::setClipboard(const QString &text)
{
    m_clipboard.setText(text);
}

void AiImportFixture::clearClipboard()
{
    m_clipboard.clear();
}

QString AiImportFixture::clipboard() const
{
    // A clipboard without text and one holding an empty text both read as an empty string.
    return m_clipboard.text().value_or(QString());
}

void AiImportFixture::answerFileDialog(const QString &name, const QString &text)
{
    if (name.isEmpty()) {
        m_chooser->path.reset();
        return;
    }
    const QString path = m_files.filePath(name);
    QFile file(path);
    // Truncating lets a test reuse a name: the second text replaces the first entirely.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text.toUtf8());
    }
    m_chooser->path = path;
}

int AiImportFixture::recipeCount(const QString &cookbookId) const
{
    // COUNT(*) yields one row even when nothing matches, so the result can be dereferenced and an
    // unknown cookbook counts 0.
    return int(QCoro::waitFor(m_root.databases().database().run([cookbookId](bw::Executor &executor) {
        return executor.selectFirst(u"SELECT COUNT(*) FROM recipes WHERE cookbook_id = ?"_s, { cookbookId })->values().first().toInteger();
    })));
}

int AiImportFixture::cookbookCount(const QString &id) const
{
    return int(QCoro::waitFor(m_root.databases().database().run([id](bw::Executor &executor) {
        return executor.selectFirst(u"SELECT COUNT(*) FROM cookbooks WHERE id = ?"_s, { id })->values().first().toInteger();
    })));
}

void AiImportFixture::addCookbook(const QString &id, const QString &name)
{
    QCoro::waitFor(m_root.databases().database().run([id, name](bw::Executor &executor) {
        executor.execute(u"INSERT INTO cookbooks (id, name) VALUES (?, ?)"_s, { id, name });
    }));
}

void AiImportFixture::removeCookbook(const QString &id)
{
    QCoro::waitFor(m_root.databases().database().run([id](bw::Executor &executor) { executor.execute(u"DELETE FROM cookbooks WHERE id = ?"_s, { id }); }));
}

#include "moc_aiimportfixture.cpp"
