#pragma once

#include "app/platform/audiofeed.h"
#include "app/platform/speechrecognizer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

namespace bw {

// Speech-to-text by PocketSphinx with its American English model, listening for cooking mode's
// commands only (a grammar of the step, stop and timer words with numbers up to ninety-nine), so
// that a command said in a busy kitchen is not taken for some other sentence. Spoken numbers come
// back as digits ("set timer for 5 minutes"). Decoding runs on a thread of its own; each utterance
// gives one result. Unavailable without an input (the feed) or without the model's files.
class PocketSphinxRecognizer final : public SpeechRecognizer
{
public:
    struct Model
    {
        // The acoustic model's folder and the pronunciation dictionary.
        QString acousticModel;
        QString dictionary;
    };

    // The model that the Debian package pocketsphinx-en-us installs.
    [[nodiscard]] static Model installedModel();

    // The feed is made for each initialisation: the microphone in the program, a recording in tests.
    PocketSphinxRecognizer(Model model, std::function<std::unique_ptr<AudioFeed>()> makeFeed);
    ~PocketSphinxRecognizer() override;

    QCoro::Task<bool> initialize(ErrorCallback onError, StatusCallback onStatus) override;
    void listen(ResultCallback onResult) override;
    void stop() override;
    [[nodiscard]] bool isListening() const override;

    // The recogniser's words as the commands read them: number words become digits ("twenty five"
    // 25), other words stay.
    [[nodiscard]] static QString withDigits(const QString &words);
    // The grammar of the commands, in JSGF.
    [[nodiscard]] static QString commandGrammar();

private:
    class Decoder;

    Model m_model;
    std::function<std::unique_ptr<AudioFeed>()> m_makeFeed;
    std::unique_ptr<AudioFeed> m_feed;
    QThread m_thread;
    QPointer<Decoder> m_decoder;
    std::unique_ptr<QObject> m_receiver;
    ErrorCallback m_onError;
    StatusCallback m_onStatus;
    ResultCallback m_onResult;
    bool m_listening = false;
};

} // namespace bw
