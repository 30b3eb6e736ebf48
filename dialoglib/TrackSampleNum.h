#pragma once
// The dialog library's sample-count dialog of a new track: the count in and out; 1 on OK with
// the count the author entered, 0 on Cancel with the count left as it was.

using PgTrackSampleNumFn = int (*)(int* pnCount);
