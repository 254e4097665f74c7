#pragma once

// (filled by the push of local changes: the collection of changed rows)
