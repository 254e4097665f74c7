#pragma once

#include "app/theme/placeholderimage.h"

#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QQuickImageProvider>

#include <QMutex>

#include <memory>

class QQmlEngine;

namespace bw {

class WebPhotoFetcher;

// "image://webphoto/<percent-encoded address>": web photos through the fetcher on the UI thread, so
// the engine's image views load them with the guarded client and its disk cache. The engine owns the
// provider; the fetcher must outlive the engine's loads.
class WebPhotoImageProvider final : public QQuickAsyncImageProvider
{
public:
    explicit WebPhotoImageProvider(WebPhotoFetcher &fetcher);

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;

private:
    QPointer<WebPhotoFetcher> m_fetcher;
};

// The styles the placeholders are drawn in, set on the UI thread as the settings change and read on
// the engine's loader threads.
class PlaceholderStyles
{
public:
    void set(PlaceholderSubject subject, const PlaceholderStyle &style);
    [[nodiscard]] PlaceholderStyle get(PlaceholderSubject subject) const;

private:
    mutable QMutex m_mutex;
    PlaceholderStyle m_recipe;
    PlaceholderStyle m_cookbook;
};

// "image://placeholder/recipe" and "image://placeholder/cookbook": the placeholder picture at the
// requested size, in the style of that moment, the last few drawn kept.
class PlaceholderImageProvider final : public QQuickImageProvider
{
public:
    explicit PlaceholderImageProvider(std::shared_ptr<const PlaceholderStyles> styles);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    std::shared_ptr<const PlaceholderStyles> m_styles;
    KeptPlaceholders m_kept;
};

// Gives the engine the two providers; every engine that shows recipe pictures needs them.
void installPhotoProviders(QQmlEngine &engine, WebPhotoFetcher &fetcher, std::shared_ptr<const PlaceholderStyles> styles);

} // namespace bw
