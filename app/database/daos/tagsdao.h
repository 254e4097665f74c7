#pragma once

namespace bw {

class Executor;

// The data access of tags, over the executor of one job.
class TagsDao
{
public:
    explicit TagsDao(Executor &executor) : m_executor(executor)
    {
    }

    // True when the tags table has no row at all, built-in or the user's own.
    [[nodiscard]] bool hasNoTags();

    // Inserts the built-in tags, but only into an empty table: once the user has any tag, even a
    // single one of their own, nothing is added. With install set (the first-run seeding) the tags
    // carry SeededDefaults::epoch() as their creation time, otherwise the time of the insert.
    void seedDefaultTags(bool install = false);

private:
    void insertDefaultTags(bool install);

    Executor &m_executor;
};

} // namespace bw
