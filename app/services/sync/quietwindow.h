#pragma once

// (filled by the sync service: the window in which local-change announcements are held back)
