#pragma once

namespace ns_ludo {

class Ludo_TableInfo;

// The local player's entry in the profile's game record: exactly one per match, under the
// table's game id, won by the result board's rule, with the match's signed coin change.
class LudoGameRecord {
public:
    // A new match may get its entry.
    void NewMatch() { m_bAdded = false; }
    // Adds the entry unless this match has one; true when it was added.
    bool Add(Ludo_TableInfo* table, bool won, long long change);
    bool AddForGame(int gameId, bool won, long long change);
    // The entry of the result board: its victory rule and the local record's win amount.
    bool AddFromResult(Ludo_TableInfo* table);
    bool HasEntry() const { return m_bAdded; }

    // 107 or 108 as the table says; by the seat count for any other value.
    static int GameIdOf(const Ludo_TableInfo* table);

private:
    bool m_bAdded = false;
};

} // namespace ns_ludo
