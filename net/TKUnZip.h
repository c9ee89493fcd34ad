#pragma once

// Unpacks every file of a zip archive into a folder.
class TKUnZip {
public:
    enum Result {
        OK = 0,
        OpenFailed = 1,
        GlobalInfoFailed = 2,
        FirstEntryFailed = 3,
        EntryInfoFailed = 4,
        EntryOpenFailed = 5,
        EntryReadFailed = 6, // also a CRC mismatch
        FolderFailed = 7,
        OutputFailed = 8,
        NextEntryFailed = 9,
        UnsafeName = 10 // absolute name, ".." part, back slash or drive letter
    };

    // Null or empty folder: the archive's own folder. 0 when every entry was handled, else the
    // code of the first failure. The archive itself is neither moved nor deleted.
    static int UnZip(char* zipPath, char* folder);

    // An entry name that may be written under the target folder.
    static bool IsSafeEntryName(const char* name);
};
