#pragma once

// The record of "EVENT_SILENT_DOWNLOAD_FILE" (the event's data points to it), valid while the
// event is dispatched. Header-only: the login folder's silent download fills it.
struct SilentTaskReport {
    enum Kind { ListStored = 0, FileStored = 1, TaskFinished = 2, PathsAdded = 3, TaskFailed = 5 };

    char szTaskName[128];
    char szFileName[256]; // empty for TaskFinished and PathsAdded
    int iKind;
    int iDoneCount;
    int iTotalCount;
    int iErrorCode; // the node's error code for TaskFailed, else 0
    char szText[256];
};
