/*
 * Builds a JSON tree from the reader's events while leaving out what the pruning rejects, so
 * rejected values never enter the tree. A stack of frames follows the open containers that are
 * kept, and a path of names runs beside it for the pruning's questions. Inside a rejected
 * container only a depth is counted until its end.
 */
#include "app/services/barcode/prunedjson.h"

#include "app/utils/jsonevents.h"

#include <optional>
#include <unordered_map>

namespace bw {

namespace {

class PrunedBuilder final : public JsonEvents
{
public:
    explicit PrunedBuilder(const JsonPruning &pruning) : m_pruning(pruning)
    {
    }

    bool scalar() override
    {
        return true;
    }
    bool scalarValue(const Json &value) override
    {
        place(Json(value));
        return true;
    }
    bool text(std::string_view utf8) override
    {
        place(Json(std::string(utf8)));
        return true;
    }
    bool key(std::string_view utf8) override
    {
        // Within a rejected container the pruning is not asked, and the top frame belongs to a
        // kept container further out.
        if (m_skipping == 0) {
            Frame &frame = m_frames.back();
            frame.key.assign(utf8);
            frame.keepNext = m_pruning.keepMember(m_path, utf8);
        }
        return true;
    }
    bool beginObject() override
    {
        open(Json::object());
        return true;
    }
    bool beginList() override
    {
        open(Json::array());
        return true;
    }
    bool end() override
    {
        if (m_skipping > 0) {
            --m_skipping;
        } else {
            m_frames.pop_back();
            // The root has a frame but no name, so the path is one shorter than the frames and
            // already empty when the root closes.
            if (!m_path.empty()) {
                m_path.pop_back();
            }
        }
        return true;
    }

    std::optional<Json> root;

private:
    struct Frame
    {
        // Points into the parent's own storage. It stays valid because the parent takes no further
        // value until this container has ended and its frame is popped.
        Json *container = nullptr;
        // Objects: the place of each key kept, the key just read and whether its value is kept.
        std::unordered_map<std::string, std::size_t> places;
        std::string key;
        bool keepNext = false;
        // Lists: the position of the next element.
        std::size_t next = 0;
    };

    // Where a value read now goes, or null when it is left out; name is its name in a path.
    Json *slotFor(Json value, std::string &name)
    {
        // The root is kept without asking the pruning.
        if (m_frames.empty()) {
            root = std::move(value);
            return &*root;
        }
        Frame &frame = m_frames.back();
        if (frame.container->is_array()) {
            // Rejected elements are counted too, so paths use positions in the source: if elements
            // 0 and 2 are kept, the second is named "2" though it is stored at 1.
            const std::size_t index = frame.next++;
            if (!m_pruning.keepElement(m_path, index)) {
                return nullptr;
            }
            name = std::to_string(index);
            frame.container->push_back(std::move(value));
            return &frame.container->back();
        }
        if (!frame.keepNext) {
            return nullptr;
        }
        name = frame.key;
        // Appending to the underlying vector avoids the search by key that the object's own
        // insertion makes; places does that work instead.
        auto &members = static_cast<Json::object_t::Container &>(*frame.container->get_ptr<Json::object_t *>());
        // Places holds positions rather than pointers, since a growing vector moves its members.
        const auto [place, isNew] = frame.places.try_emplace(frame.key, members.size());
        if (isNew) {
            members.emplace_back(frame.key, std::move(value));
        } else {
            members[place->second].second = std::move(value);
        }
        return &members[place->second].second;
    }

    void place(Json value)
    {
        if (m_skipping == 0) {
            std::string name;
            (void)slotFor(std::move(value), name);
        }
    }

    void open(Json empty)
    {
        if (m_skipping > 0) {
            ++m_skipping;
            return;
        }
        std::string name;
        Json *slot = slotFor(std::move(empty), name);
        if (slot == nullptr) {
            // The rejected container itself counts as 1, so its own end brings the depth back to
            // 0. A rejected {"a":[1]} goes 1, 2, 1, 0.
            m_skipping = 1;
            return;
        }
        // Tested before the new frame is pushed: no frames yet means this is the root, which gets
        // no name.
        if (!m_frames.empty()) {
            m_path.push_back(std::move(name));
        }
        m_frames.push_back(Frame { .container = slot });
    }

    const JsonPruning &m_pruning;
    std::vector<Frame> m_frames;
    JsonPruning::Path m_path;
    // The depth inside a value left out.
    int m_skipping = 0;
};

} // namespace

JsonParseResult readPrunedJson(QByteArrayView utf8, const JsonPruning &pruning)
{
    PrunedBuilder builder(pruning);
    // On an error the part built so far is dropped with the builder.
    if (std::optional<QString> error = readJsonEvents(utf8, builder)) {
        return { std::nullopt, std::move(*error) };
    }
    return { std::move(builder.root), {} };
}

} // namespace bw
