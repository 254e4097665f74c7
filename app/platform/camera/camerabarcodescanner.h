#pragma once

#include "app/platform/barcodescanner.h"
#include "app/platform/clock.h"

#include <QCameraDevice>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVideoFrame>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class QCamera;
class QMediaCaptureSession;
class QMediaDevices;
class QVideoSink;

namespace bw {

// The scanner of Linux: Qt Multimedia's camera in a capture session whose frames reach a video sink,
// the sink of the VideoOutput shown or, without one, a sink of its own. At most one frame in each
// interval goes to the thread pool, and only when no frame is being decoded there, so a slow decode
// never queues frames behind it; zxing-cpp reads it (decodeBarcodes) and the codes come back on the
// UI thread. A frame whose decode ends after stop(), or after the scanner has gone, is dropped: the
// pool's job holds only its own copy of the frame.
class CameraBarcodeScanner final : public BarcodeScanner
{
    Q_OBJECT

public:
    struct Options
    {
        // The camera to open; a null device opens none, and then only the frames handed to feedFrame
        // are decoded.
        QCameraDevice device;
        // The "normal" detection speed: at most one frame in this time is decoded.
        std::chrono::milliseconds interval { 250 };
        // Times the frames against the interval.
        const Clock &clock = systemClock();
    };

    explicit CameraBarcodeScanner(Options options, QObject *parent = nullptr);
    ~CameraBarcodeScanner() override;

    void start() override;
    void stop() override;
    void setTorch(bool on) override;
    [[nodiscard]] bool hasTorch() const override;
    void setVideoOutput(QObject *videoOutput) override;

    // A frame of the picture: the sink's frames come here, and tests hand theirs. It goes to decoding
    // while the scanner runs, when no frame is being decoded and the last one went the interval ago.
    void feedFrame(const QVideoFrame &frame);
    // A frame is being decoded on the thread pool.
    [[nodiscard]] bool decoding() const;
    [[nodiscard]] bool running() const;

private:
    void openCamera();
    // Points the session at the video output, or at the own sink without one, and follows the frames of
    // the sink that receives them.
    void routeFrames();
    void updateTorchAvailability();
    void checkDeviceStillThere();
    QCoro::Task<> decode(QVideoFrame frame, int round);

    Options m_options;
    bool m_running = false;
    bool m_decoding = false;
    // Goes up with every stop, so that a decode that started before it tells nothing.
    int m_round = 0;
    std::optional<qint64> m_lastSentMicros;
    bool m_torchWanted = false;
    bool m_torchAvailable = false;
    QPointer<QObject> m_videoOutput;
    QMetaObject::Connection m_frames;
    QMetaObject::Connection m_outputGone;
    // Made when the camera is first started, so that a scanner that never starts loads no media back
    // end; the session goes before the camera and the sink it uses.
    std::unique_ptr<QVideoSink> m_ownSink;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaDevices> m_devices;
    std::unique_ptr<QMediaCaptureSession> m_session;
};

// Whether the computer has a camera (Qt Multimedia lists a video input).
[[nodiscard]] bool hasCamera();
// The camera to scan with: the first that faces back where a camera says so, else the default one.
[[nodiscard]] QCameraDevice scanningCamera();
// Makes a CameraBarcodeScanner over scanningCamera(); empty when the computer has no camera.
[[nodiscard]] BarcodeScannerMaker cameraBarcodeScannerMaker();

} // namespace bw
