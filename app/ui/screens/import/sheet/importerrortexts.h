#pragma once

#include <QString>

#include <exception>
#include <optional>

// The import screens' messages for failed imports: each failure kind of the link, video and file
// readers becomes one catalogue text in the user's language, never the reader's own English message.
// None of them fails.
namespace bw {

class AppLocalizations;
class VideoImportException;

namespace webimport {
class WebImportException;
enum class WebImportProblem;
enum class WebImportFileKind;
} // namespace webimport
namespace fileimport {
class FileImportException;
}

[[nodiscard]] QString webImportErrorMessage(const AppLocalizations &texts, const webimport::WebImportException &failure);
// The same by the failure's parts, which the link road fills as far as it knows them.
[[nodiscard]] QString webImportErrorMessage(const AppLocalizations &texts,
    webimport::WebImportProblem problem,
    std::optional<int> status,
    std::optional<webimport::WebImportFileKind> kind,
    const std::optional<QString> &charset);
[[nodiscard]] QString videoImportErrorMessage(const AppLocalizations &texts, const VideoImportException &failure);
[[nodiscard]] QString fileImportMessage(const fileimport::FileImportException &failure, const AppLocalizations &texts);

// Any failure of a link import: the typed failures by their kind, anything else by the words of its
// text (a failure that cannot be reached, needs a login, was not found or held no recipe).
[[nodiscard]] QString friendlyImportError(const std::exception_ptr &failure, const AppLocalizations &texts);
// The same for a failure known only by its text.
[[nodiscard]] QString friendlyImportErrorText(const QString &failureText, const AppLocalizations &texts);

// The text form of any failure, for the log and for the messages that quote it.
[[nodiscard]] QString failureText(const std::exception_ptr &failure);

} // namespace bw
