#pragma once

#include "app/platform/barcodescanner.h"
#include "app/services/barcode/productlookup.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace bw {

class BarcodeScannerServices;

// The product barcode scanner ("/scan-barcode"), which the add-recipe sheet pushes and which pops with
// the sheet's next step as a map: {"action": "importFromUrl", "url"} for a code that is a web address,
// {"action": "addToShopping" | "searchRecipes" | "saveAsRecipe", "product"} for a choice on the product
// sheet, {"action": "addToShopping", "name"} for a typed product name; nothing when the user leaves. A
// book's code hands over to the printed-cookbook screen, which takes the scanner's place, and answers
// nothing either.
//
// One code at a time: a code read while a lookup runs, while its outcome shows or while the screen
// closes is dropped, as is the code handled last until its outcome has gone. The camera's scanner is
// made when the screen opens and let go the moment the screen closes or is left; without a camera the
// screen says so and takes typed digits, which go the way of a read code.
class BarcodeScannerModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::BarcodeScannerServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The screen's VideoOutput, which the camera's scanner draws its picture into.
    Q_PROPERTY(QObject *videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged FINAL)
    // A lookup runs: the hint pill shows its spinner and "Looking up product...".
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
    // A lookup's outcome (the product sheet or a dialog) shows.
    Q_PROPERTY(bool resultShown READ resultShown NOTIFY stateChanged FINAL)
    // The screen is closing with its answer.
    Q_PROPERTY(bool closing READ closing NOTIFY stateChanged FINAL)
    // The code handled last; empty for none.
    Q_PROPERTY(QString lastCode READ lastCode NOTIFY stateChanged FINAL)
    // The screen opened without a camera, or the camera failed: the notice and the digits field show
    // in place of the camera's picture.
    Q_PROPERTY(bool noCamera READ noCamera NOTIFY cameraChanged FINAL)
    // The camera has a torch to switch, and whether the last press of its button turned it on.
    Q_PROPERTY(bool hasTorch READ hasTorch NOTIFY cameraChanged FINAL)
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY cameraChanged FINAL)
    // There is a screen below this one to go back to, and whether this one came up as a full-screen
    // dialog (its button then closes rather than goes back).
    Q_PROPERTY(bool canLeave READ canLeave NOTIFY openedChanged FINAL)
    Q_PROPERTY(bool leavesAsDialog READ leavesAsDialog NOTIFY openedChanged FINAL)
    // Which outcome shows, for which code, and the product of the product sheet (a ProductInfo). Every
    // dialog shown has a round of its own, so that a dialog that closes late dismisses no later one.
    Q_PROPERTY(bw::BarcodeScannerModel::Dialog dialog READ dialog NOTIFY dialogChanged FINAL)
    Q_PROPERTY(int dialogRound READ dialogRound NOTIFY dialogChanged FINAL)
    Q_PROPERTY(QString dialogCode READ dialogCode NOTIFY dialogChanged FINAL)
    Q_PROPERTY(QVariant product READ product NOTIFY dialogChanged FINAL)

public:
    enum class Dialog { None, ProductSheet, NotFound, LookupFailed, ProductName };
    Q_ENUM(Dialog)

    explicit BarcodeScannerModel(QObject *parent = nullptr);
    ~BarcodeScannerModel() override;

    [[nodiscard]] BarcodeScannerServices *services() const;
    void setServices(BarcodeScannerServices *services);
    [[nodiscard]] QObject *videoOutput() const;
    void setVideoOutput(QObject *videoOutput);
    [[nodiscard]] bool busy() const;
    [[nodiscard]] bool resultShown() const;
    [[nodiscard]] bool closing() const;
    [[nodiscard]] QString lastCode() const;
    [[nodiscard]] bool noCamera() const;
    [[nodiscard]] bool hasTorch() const;
    [[nodiscard]] bool torchOn() const;
    [[nodiscard]] bool canLeave() const;
    [[nodiscard]] bool leavesAsDialog() const;
    [[nodiscard]] Dialog dialog() const;
    [[nodiscard]] int dialogRound() const;
    [[nodiscard]] QString dialogCode() const;
    [[nodiscard]] QVariant product() const;

    // The screen has opened on the router's top page: the camera's scanner is made and started.
    Q_INVOKABLE void open();
    // The back or close button: the screen goes without an answer.
    Q_INVOKABLE void leave();
    Q_INVOKABLE void toggleTorch();
    // The digits typed where there is no camera, taken as a read code.
    Q_INVOKABLE void enterCode(const QString &text);

    // The outcome's buttons; each does nothing unless its dialog shows. "Scan Again" closes the
    // product sheet or a dialog and scanning goes on.
    Q_INVOKABLE void scanAgain();
    Q_INVOKABLE void enterManually();
    Q_INVOKABLE void retry();
    // The product-name dialog's "Add" with the field's text, and its "Cancel".
    Q_INVOKABLE void addName(const QString &text);
    Q_INVOKABLE void cancelName();
    // The product sheet closed with "addToShopping", "searchRecipes" or "saveAsRecipe", or with ""
    // ("Scan Again", or dismissed).
    Q_INVOKABLE void closeProductSheet(const QString &action);
    // The dialog of that round went without a button (Esc, a press beside it); nothing when another
    // shows by now.
    Q_INVOKABLE void dismissDialog(int round);

    // The codes of one picture, of which only the first counts.
    void onDetect(const QList<BarcodeDetection> &codes);
    // Looks the code up and shows its outcome until it is closed; also the lookup-failed dialog's retry.
    [[nodiscard]] QCoro::Task<> lookUp(QString code);
    // Closes the screen with its answer; no code is handled from here on.
    void close(const QVariantMap &result);

Q_SIGNALS:
    void servicesChanged();
    void videoOutputChanged();
    void stateChanged();
    void cameraChanged();
    void openedChanged();
    void dialogChanged();

private:
    enum class Choice { Dismissed, ScanAgain, EnterManually, Retry, Add };
    struct Answer
    {
        Choice choice = Choice::Dismissed;
        // The typed name, or the product sheet's action.
        QString text;
    };
    struct PendingAnswer;

    // The screen still shows: opened, not left, its services there.
    [[nodiscard]] bool shown() const;
    void makeScanner();
    // Stops the camera and lets its scanner go: at once, or once its own signal has returned when it
    // is the one that led here.
    void releaseScanner();
    void cameraFailed();
    void left();
    void openBook(const QString &code);
    // Shows the dialog for the code and waits for its answer; the dialog has gone when it comes.
    [[nodiscard]] QCoro::Task<Answer> ask(Dialog dialog, QString code, std::optional<ProductInfo> product);
    void answer(std::initializer_list<Dialog> dialogs, Answer given);
    [[nodiscard]] QCoro::Task<> showOutcome(ProductLookup outcome, QString code);
    [[nodiscard]] QCoro::Task<> askName(QString code);

    QPointer<BarcodeScannerServices> m_services;
    QPointer<QObject> m_videoOutput;
    QMetaObject::Connection m_routerConnection;
    // The router's location of this screen, from the moment it opened.
    QString m_location;
    bool m_opened = false;
    bool m_left = false;
    bool m_canLeave = false;
    bool m_leavesAsDialog = false;
    bool m_busy = false;
    bool m_resultShown = false;
    bool m_closing = false;
    std::optional<QString> m_lastCode;
    bool m_noCamera = false;
    bool m_torchOn = false;
    Dialog m_dialog = Dialog::None;
    int m_dialogRound = 0;
    QString m_dialogCode;
    std::optional<ProductInfo> m_product;
    std::shared_ptr<PendingAnswer> m_pending;
    // Set while one of the scanner's signals runs here, which must not destroy it under its feet.
    bool m_inScannerSignal = false;
    std::unique_ptr<BarcodeScanner> m_scanner;
};

} // namespace bw
