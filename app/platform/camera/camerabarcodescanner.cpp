#include "app/platform/camera/camerabarcodescanner.h"

#include "app/platform/camera/barcodedecoding.h"
#include "app/utils/diagnostics.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The sink that receives a video output's frames: the output itself when it is a sink, else its
// "videoSink" (QML's VideoOutput has one).
QVideoSink *sinkOf(QObject *videoOutput)
{
    if (!videoOutput) {
        return nullptr;
    }
    if (auto *sink = qobject_cast<QVideoSink *>(videoOutput)) {
        return sink;
    }
    return videoOutput->property("videoSink").value<QVideoSink *>();
}

} // namespace

CameraBarcodeScanner::CameraBarcodeScanner(Options options, QObject *parent) : BarcodeScanner(parent), m_options(std::move(options))
{
}

CameraBarcodeScanner::~CameraBarcodeScanner()
{
    disconnect(m_frames);
    disconnect(m_outputGone);
    if (m_camera) {
        m_camera->stop();
    }
}

void CameraBarcodeScanner::start()
{
    if (m_running) {
        return;
    }
    m_running = true;
    m_lastSentMicros.reset();
    if (!m_options.device.isNull()) {
        openCamera();
        m_camera->start();
    }
}

void CameraBarcodeScanner::stop()
{
    if (!m_running) {
        return;
    }
    m_running = false;
    ++m_round;
    if (m_camera) {
        m_camera->stop();
    }
}

void CameraBarcodeScanner::setTorch(bool on)
{
    m_torchWanted = on;
    if (m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn)) {
        m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
    }
}

bool CameraBarcodeScanner::hasTorch() const
{
    return m_torchAvailable;
}

void CameraBarcodeScanner::setVideoOutput(QObject *videoOutput)
{
    if (m_videoOutput == videoOutput) {
        return;
    }
    disconnect(m_outputGone);
    m_videoOutput = videoOutput;
    if (videoOutput) {
        // An output that goes away hands the frames back to the own sink, so decoding goes on.
        m_outputGone = connect(videoOutput, &QObject::destroyed, this, [this] {
            m_videoOutput = nullptr;
            routeFrames();
        });
    }
    routeFrames();
}

void CameraBarcodeScanner::feedFrame(const QVideoFrame &frame)
{
    if (!m_running || m_decoding || !frame.isValid()) {
        return;
    }
    const qint64 now = m_options.clock.nowMicros();
    const qint64 interval = std::chrono::duration_cast<std::chrono::microseconds>(m_options.interval).count();
    // A clock set back counts as the interval having passed, rather than holding every frame back.
    if (m_lastSentMicros && now >= *m_lastSentMicros && now - *m_lastSentMicros < interval) {
        return;
    }
    m_lastSentMicros = now;
    m_decoding = true;
    decode(frame, m_round);
}

bool CameraBarcodeScanner::decoding() const
{
    return m_decoding;
}

bool CameraBarcodeScanner::running() const
{
    return m_running;
}

QCoro::Task<> CameraBarcodeScanner::decode(QVideoFrame frame, int round)
{
    QPointer<CameraBarcodeScanner> guard(this);
    // The job owns its copy of the frame (the picture's buffer stays alive with it) and nothing of the
    // scanner, which may be gone when it ends.
    QFuture<QList<BarcodeDetection>> decoding = QtConcurrent::run([frame = std::move(frame)] { return decodeBarcodes(frameLuminance(frame)); });
    const QList<BarcodeDetection> codes = co_await decoding;
    if (!guard) {
        co_return;
    }
    m_decoding = false;
    if (round != m_round || !m_running || codes.isEmpty()) {
        co_return;
    }
    Q_EMIT detected(codes);
}

void CameraBarcodeScanner::openCamera()
{
    if (m_camera) {
        return;
    }
    m_ownSink = std::make_unique<QVideoSink>();
    m_camera = std::make_unique<QCamera>(m_options.device);
    m_devices = std::make_unique<QMediaDevices>();
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &errorString) {
        if (error == QCamera::NoError) {
            return;
        }
        diag(u"Camera", u"The camera failed: "_s + errorString);
        Q_EMIT unavailable(errorString.isEmpty() ? u"The camera failed"_s : errorString);
    });
    // What a camera supports is known once it runs; the torch is switched again as it was asked.
    connect(m_camera.get(), &QCamera::activeChanged, this, [this](bool active) {
        updateTorchAvailability();
        if (active && m_torchWanted) {
            setTorch(true);
        }
    });
    connect(m_devices.get(), &QMediaDevices::videoInputsChanged, this, &CameraBarcodeScanner::checkDeviceStillThere);
    routeFrames();
    updateTorchAvailability();
}

void CameraBarcodeScanner::routeFrames()
{
    QVideoSink *sink = sinkOf(m_videoOutput);
    if (m_session) {
        if (sink) {
            m_session->setVideoOutput(m_videoOutput.data());
        } else {
            m_session->setVideoSink(m_ownSink.get());
        }
    }
    if (!sink) {
        sink = m_ownSink.get();
    }
    disconnect(m_frames);
    if (sink) {
        // The back end may hand a sink its frames on a thread of its own; they reach feedFrame queued,
        // on this object's thread.
        m_frames = connect(sink, &QVideoSink::videoFrameChanged, this, &CameraBarcodeScanner::feedFrame);
    }
}

void CameraBarcodeScanner::updateTorchAvailability()
{
    const bool available = m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn);
    if (available == m_torchAvailable) {
        return;
    }
    m_torchAvailable = available;
    Q_EMIT torchAvailabilityChanged();
}

void CameraBarcodeScanner::checkDeviceStillThere()
{
    if (QMediaDevices::videoInputs().contains(m_options.device)) {
        return;
    }
    diag(u"Camera", u"The camera was disconnected"_s);
    Q_EMIT unavailable(u"The camera was disconnected"_s);
}

bool hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

QCameraDevice scanningCamera()
{
    const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
    for (const QCameraDevice &camera : cameras) {
        if (camera.position() == QCameraDevice::BackFace) {
            return camera;
        }
    }
    return QMediaDevices::defaultVideoInput();
}

BarcodeScannerMaker cameraBarcodeScannerMaker()
{
    if (!hasCamera()) {
        return {};
    }
    return []() -> std::unique_ptr<BarcodeScanner> {
        const QCameraDevice camera = scanningCamera();
        if (camera.isNull()) {
            return nullptr;
        }
        return std::make_unique<CameraBarcodeScanner>(CameraBarcodeScanner::Options { .device = camera });
    };
}

} // namespace bw

#include "moc_camerabarcodescanner.cpp"
