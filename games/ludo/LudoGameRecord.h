#pragma once

namespace ns_ludo {

class Ludo_TableInfo;

// The local player's entry in the profile's game record: exactly one per match, under the
// table's game id.
class LudoGameRecord {
public:
    // A new match may get its entry.
    void NewMatch() { m_bAdded = false; }
    // Adds the entry unless this match has one; true when it was added.
    bool Add(Ludo_TableInfo* table, bool won, long long change);
    bool AddForGame(int gameId, bool won, long long change);
    // The entry of the result: won for a positive win amount, with the win amount less the stake.
    bool AddFromResult(Ludo_TableInfo* table);
    // First place of four seats is recorded at the own finish, the other matches at the result.
    static bool EntryAtFinish(const Ludo_TableInfo* table, int place);
    bool HasEntry() const { return m_bAdded; }

    // 107 or 108 as the table says; by the seat count for any other value.
    static int GameIdOf(const Ludo_TableInfo* table);

private:
    bool m_bAdded = false;
};

} // namespace ns_ludo
