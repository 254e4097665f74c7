#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/platform/barcodescanner.h"
#include "app/services/isbnlookupservice/isbnlookupservice.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class CookbookScreens;

// The screen that makes a cookbook stand for a printed book ("/cookbooks/add-book?isbn=…"): the ISBN is
// typed or handed over, the book looked up, its title and authors corrected, and a cookbook made whose
// description records the book and whose cover is the book's cover address. The stages follow each
// other as entry, looking up, details and added; "Scan another book" starts over.
class CookbookIsbnModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CookbookScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(int stage READ stage NOTIFY stageChanged FINAL)
    // The ISBN field's text.
    Q_PROPERTY(QString isbnText READ isbnText WRITE setIsbnText NOTIFY isbnTextChanged FINAL)
    // Under the ISBN field; typing clears it.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged FINAL)
    // The 13 digits being handled; empty before a valid ISBN was looked up.
    Q_PROPERTY(QString isbn READ isbn NOTIFY stageChanged FINAL)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString author READ author WRITE setAuthor NOTIFY authorChanged FINAL)
    // What the look-up found: whether a book, and its cover, publisher, year and pages as shown.
    Q_PROPERTY(bool bookFound READ bookFound NOTIFY stageChanged FINAL)
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY stageChanged FINAL)
    Q_PROPERTY(QString publisher READ publisher NOTIFY stageChanged FINAL)
    Q_PROPERTY(QString year READ year NOTIFY stageChanged FINAL)
    Q_PROPERTY(int pages READ pages NOTIFY stageChanged FINAL)
    // A live cookbook that already holds this ISBN; empty for none.
    Q_PROPERTY(QString existingCookbookId READ existingCookbookId NOTIFY stageChanged FINAL)
    Q_PROPERTY(QString createdId READ createdId NOTIFY stageChanged FINAL)
    Q_PROPERTY(bool adding READ adding NOTIFY addingChanged FINAL)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY canAddChanged FINAL)
    // Whether the program has a camera scanner to start (only where the computer has a camera),
    // whether one was made (the camera view shows while the entry stage does), whether its camera has
    // a torch, and whether the torch is on.
    Q_PROPERTY(bool canScan READ canScan NOTIFY servicesChanged FINAL)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scannerChanged FINAL)
    Q_PROPERTY(bool hasTorch READ hasTorch NOTIFY scannerChanged FINAL)
    Q_PROPERTY(bool torch READ torch NOTIFY scannerChanged FINAL)
    // The camera failed or went away while scanning; starting again clears it.
    Q_PROPERTY(bool cameraFailed READ cameraFailed NOTIFY scannerChanged FINAL)
    // The QML VideoOutput that shows the camera picture, handed to the scanner; null: none.
    Q_PROPERTY(QObject *videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged FINAL)

public:
    enum Stage { Entry, LookingUp, Details, Added };
    Q_ENUM(Stage)

    explicit CookbookIsbnModel(QObject *parent = nullptr);
    ~CookbookIsbnModel() override;

    [[nodiscard]] CookbookScreens *services() const;
    void setServices(CookbookScreens *services);
    [[nodiscard]] int stage() const;
    [[nodiscard]] QString isbnText() const;
    void setIsbnText(const QString &text);
    [[nodiscard]] QString error() const;
    [[nodiscard]] QString isbn() const;
    [[nodiscard]] QString title() const;
    void setTitle(const QString &title);
    [[nodiscard]] QString author() const;
    void setAuthor(const QString &author);
    [[nodiscard]] bool bookFound() const;
    [[nodiscard]] QString coverUrl() const;
    [[nodiscard]] QString publisher() const;
    [[nodiscard]] QString year() const;
    [[nodiscard]] int pages() const;
    [[nodiscard]] QString existingCookbookId() const;
    [[nodiscard]] QString createdId() const;
    [[nodiscard]] bool adding() const;
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] bool canScan() const;
    [[nodiscard]] bool scanning() const;
    [[nodiscard]] bool hasTorch() const;
    [[nodiscard]] bool torch() const;
    [[nodiscard]] bool cameraFailed() const;
    [[nodiscard]] QObject *videoOutput() const;
    void setVideoOutput(QObject *videoOutput);

    // The route's ISBN, put into the field when the screen is made; nothing for an empty one.
    Q_INVOKABLE void prefill(const QString &routeIsbn);
    // The route's ISBN looked up (the screen calls this after its first frame); nothing for an empty one.
    Q_INVOKABLE void start(const QString &routeIsbn);
    // Makes the camera scanner, the first time, and starts it; the first code of a frame it decodes is
    // looked up when it is an ISBN.
    Q_INVOKABLE void startScanning();
    Q_INVOKABLE void toggleTorch();
    Q_INVOKABLE void lookup(const QString &text);
    Q_INVOKABLE void add();
    Q_INVOKABLE void reset();
    // Selects the cookbook; the screen then goes home on the first tab.
    Q_INVOKABLE void openCookbook(const QString &cookbookId);
    // Selects the cookbook made here and opens the add-recipe sheet for it.
    Q_INVOKABLE void addRecipes();

    // The authors of the author field: split at every comma, trimmed, empty names dropped.
    [[nodiscard]] static QStringList authorsOf(const QString &field);

    [[nodiscard]] QCoro::Task<> lookupNow(QString isbn);
    [[nodiscard]] QCoro::Task<> addNow();

Q_SIGNALS:
    void servicesChanged();
    void languageChanged();
    void stageChanged();
    void isbnTextChanged();
    void errorChanged();
    void titleChanged();
    void authorChanged();
    void addingChanged();
    void canAddChanged();
    void scannerChanged();
    void videoOutputChanged();
    // The keyboard focus leaves the ISBN field.
    void focusReleased();
    // After openCookbook: home, on the first tab.
    void homeRequested();

private:
    // The texts of the language shown, from the services' catalogue; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;
    void setStage(Stage stage);
    void setError(const QString &error);
    void setAdding(bool adding);
    void takeDetection(const QList<BarcodeDetection> &codes);
    void dropFailedScanner();

    QPointer<CookbookScreens> m_services;
    QMetaObject::Connection m_languageConnection;
    Stage m_stage = Entry;
    QString m_isbnText;
    QString m_error;
    std::optional<QString> m_isbn;
    QString m_title;
    QString m_author;
    std::optional<BookInfo> m_book;
    std::optional<QString> m_existingId;
    std::optional<QString> m_createdId;
    bool m_adding = false;
    // Goes up with every reset, so that a look-up of an earlier round changes nothing.
    int m_round = 0;
    // Made when scanning starts; disposed before everything else.
    std::unique_ptr<BarcodeScanner> m_scanner;
    bool m_torch = false;
    bool m_cameraFailed = false;
    // The last code read that is no ISBN: its error shows once, not with every frame that holds it.
    QString m_rejectedCode;
    QPointer<QObject> m_videoOutput;
};

} // namespace bw
