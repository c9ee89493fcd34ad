#!/usr/bin/env python3
"""Writes the generated seeds of the fuzz corpora: the Vudu match messages (whole matches, each
table-frame message, the hostile shapes), the framed socket streams, the game view's system
messages, the web replies and the local store documents. Run from anywhere; existing files of
the same name are overwritten, other seeds are left alone. The seeds named in PENDING, which
the code fails until a fix lands, go to pending/<target>/ instead of corpus/<target>/."""
import argparse
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


class Msg:
    """A server message with its 12-byte head (the frame head first, the id at 4)."""

    def __init__(self, mid, size):
        self.mid = mid
        self.b = bytearray(max(size, 12))

    def put(self, at, data):
        if at + len(data) > len(self.b):
            self.b.extend(b"\0" * (at + len(data) - len(self.b)))
        self.b[at:at + len(data)] = data
        return self

    def i8(self, at, v):
        return self.put(at, struct.pack("<B", v & 0xFF))

    def i32(self, at, v):
        return self.put(at, struct.pack("<I", v & 0xFFFFFFFF))

    def i64(self, at, v):
        return self.put(at, struct.pack("<Q", v & 0xFFFFFFFFFFFFFFFF))

    def f32(self, at, v):
        return self.put(at, struct.pack("<f", v))

    def text(self, at, s):
        return self.put(at, s if isinstance(s, bytes) else s.encode())

    def append(self, data):
        self.b.extend(data)
        return self

    def body(self):
        return bytes(self.b[12:])

    def framed(self):
        out = bytearray(self.b)
        out[0:4] = bytes([3, 0, (len(out) >> 8) & 0xFF, len(out) & 0xFF])
        return bytes(out)


# ---------------------------------------------------------------- table frame and Vudu messages

def card(shape, number):
    return (shape * 14 + number - 1) & 0xFF


VUDU = 70
OWN_ID = 7
ROBOT_ID = 815


def table_info(running=0):
    return (Msg(0xE001, 124).i8(12, running).i8(14, 2).i32(28, 10).f32(32, 0.5).i64(104, 100))


def player(user_id, seat, name="Player", coins=10000):
    return (Msg(0xE002, 432).i32(12, user_id).text(16, "account%d" % user_id).text(48, name).text(80, "1")
            .i64(304, coins).f32(320, 1.0).i8(340, seat))


def sit_down(result=0, mode=0, table=7):
    return Msg(0xE009, 32).i8(12, result).i8(13, mode).i32(20, table)


def leave(kind, user_id):
    return Msg(0xE004, 20).i32(12, kind).i32(16, user_id)


def ready(seat):
    return Msg(0xE006, 16).i8(12, seat)


def relogin(table, state, game=b""):
    return Msg(0xE007, 24).i32(12, 24).i32(16, table).i8(22, state).append(game)


def into_money(result, seat):
    return Msg(0xE00B, 16).i8(12, result).i8(13, seat)


def face_prop(sender, target, prop):
    return Msg(0xE014, 24).i8(13, sender).i8(14, target).i8(15, prop)


def chat(sender, kind, value):
    return Msg(0xE015, 272).i8(12, sender).i8(13, kind).i8(14, value)


def auto_play(seat, on):
    return Msg(0xE016, 16).i8(12, seat).i8(13, on)


def level_up(level, award, next_exp):
    return Msg(0xE017, 28).f32(12, level).i32(16, award).i32(24, next_exp)


def refresh_user(user_id, coins, vouchers):
    return Msg(0xE018, 40).i32(16, user_id).i64(24, coins).i64(32, vouchers)


def task(event=0, tid=-1, text="Play cards", kind=1, award=0):
    return Msg(0xE019, 384).i8(12, event).i32(16, tid).text(20, text).i32(148, kind).i32(152, award).i8(233, 0xFF)


def face_prices(prices, stride=12, count=None):
    m = Msg(0xE020, 20).i32(12, len(prices) if count is None else count).i32(16, stride)
    for i, (prop, price) in enumerate(prices):
        at = 20 + i * stride
        m.i32(at, prop).i32(at + 4, price)
    return m


def bingo(count=3):
    return Msg(0xE021, 20).i32(12, count).i32(16, 1)


def daily_reward(result=0):
    return Msg(0xFFAC, 88).i32(12, result).i32(16, 1).i64(20, 500)


def daily_update(tid=1, progress=2):
    return Msg(0xFFAD, 20).i32(12, tid).i32(16, progress)


def kick_out(kind, urgent=1):
    return Msg(0xFF04, 528).i8(12, kind).i8(14, urgent).text(16, "kicked")


def net_test(kind):
    return Msg(0xFF05, 20).i8(12, kind)


def classic_deal(players, hand, top, first, left):
    cards = bytes(hand) + b"\xff" * (56 - len(hand))
    return Msg(0xA002, 88).i32(12, players).text(16, cards).i32(72, len(hand)).i8(76, top).i32(80, first).i32(84, left)


def classic_draw(seat, nxt, cards, count=None):
    return (Msg(0xA004, 32).i32(12, seat).i32(16, nxt).text(21, bytes(cards))
            .i32(28, len(cards) if count is None else count))


def classic_play(seat, nxt, c, shape=-1, extra=(), count=None):
    cards = bytes(extra) + b"\xff" * (5 - len(extra))
    return (Msg(0xA006, 32).i32(12, seat).i32(16, nxt).i8(20, c).i8(21, shape).text(23, cards)
            .i32(28, len(extra) if count is None else count))


def classic_result(entries, count=None, size=68):
    m = Msg(0xA007, 20).i32(12, len(entries) if count is None else count).i32(16, size)
    for rank, (seat, hand) in enumerate(entries, 1):
        item = bytearray(size)
        cards = bytes(hand) + b"\xff" * (40 - len(hand))
        struct.pack_into("<IiiQQ", item, 0, seat & 0xFFFFFFFF, 0, rank,
                         (900 if rank == 1 else -900) & 0xFFFFFFFFFFFFFFFF, 10900 if rank == 1 else 9100)
        item[28:68] = cards
        m.append(bytes(item))
    return m


def plus_deal(players, hand, top, first, left, direction=0):
    cards = bytes(hand) + b"\xff" * (56 - len(hand))
    return (Msg(0xA002, 92).i32(12, players).text(16, cards).i32(72, len(hand)).i8(76, top).i32(80, first)
            .i32(84, left).i32(88, direction))


def plus_draw(seat, nxt, cards, count=None):
    padded = bytes(cards) + b"\xff" * (14 - len(cards))
    return (Msg(0xA004, 40).i32(12, seat).i32(16, nxt).text(21, padded)
            .i32(36, len(cards) if count is None else count))


def plus_play(seat, nxt, c, shape=255, received=(), gold=(), gold_count=None):
    cards = bytes(received) + b"\xff" * (5 - len(received))
    m = (Msg(0xA006, 48).i32(12, seat).i32(16, nxt).i8(20, c).i8(21, shape).text(23, cards)
         .i32(28, len(received)).i32(44, len(gold) if gold_count is None else gold_count))
    return m.append(bytes(gold))


def plus_result(entries, count=None, size=77):
    m = Msg(0xA007, 25).i32(12, len(entries) if count is None else count).i32(16, size)
    for rank, (seat, hand) in enumerate(entries, 1):
        item = bytearray(size)
        cards = bytes(hand) + b"\xff" * (40 - len(hand))
        struct.pack_into("<IiiQQ", item, 0, seat & 0xFFFFFFFF, 0, rank,
                         (900 if rank == 1 else -900) & 0xFFFFFFFFFFFFFFFF, 10900 if rank == 1 else 9100)
        item[28:68] = cards
        struct.pack_into("<ii", item, 68, 1, 0)
        m.append(bytes(item))
    return m


def test_cards(total):
    return Msg(0xA0A0, total)


# The order of fuzz_vudu_messages.cpp's id table.
VUDU_IDS = [0xA002, 0xA004, 0xA006, 0xA007, 0xA0A0,
            0xE001, 0xE002, 0xE004, 0xE006, 0xE007, 0xE009, 0xE00B, 0xE016, 0xE018, 0xE019, 0xE020,
            0xE014, 0xE015, 0xE017, 0xE021, 0xFFAC, 0xFFAD,
            0xFF04, 0xFF05, 0xFF12, 0xFFA1, 0xFFA3, 0xFFA4, 0xFFA5, 0xFFA6, 0xFFB2, 0xFF30]


def vudu_input(plus, msgs):
    out = bytearray([1 if plus else 0])
    for m in msgs:
        body = m.body()
        out.append(VUDU_IDS.index(m.mid) | (0x80 if getattr(m, "second_socket", False) else 0))
        out += struct.pack("<H", len(body))
        out += body
    return bytes(out)


def system_messages():
    """The view base's own messages, as the game view's corpus has them, and one on the second socket."""
    out = []
    # The server list connects (refused here), so it comes last.
    for name in ("active_money", "task_info", "task_tips", "gift_package", "prop_info", "bulletin_second",
                 "authen_ok", "server_list"):
        with open(os.path.join(HERE, "corpus", "fuzz_game_view_messages", name + ".bin"), "rb") as seed:
            data = seed.read()
        m = Msg(0, 0)
        m.b = bytearray(data[1:])
        m.mid = struct.unpack_from("<H", m.b, 4)[0]
        if data[0] & 1:
            m.second_socket = True
        out.append(m)
    return out


def seated():
    """The player on server seat 1, a robot on 0."""
    return [table_info(), sit_down(0, 0, 7), player(OWN_ID, 1), player(ROBOT_ID, 0, "Robot")]


HAND = [card(0, 3), card(1, 5), VUDU, card(3, 7)]


def classic_seeds():
    deal = classic_deal(2, HAND, card(1, 3), 0, 40)
    match = seated() + [deal, classic_play(0, 1, card(1, 4)), classic_draw(1, 0, [card(2, 9)]),
                        classic_play(0, 1, card(1, 9)), classic_play(1, 0, card(1, 5)),
                        classic_draw(0, 1, [0xFF, 0xFF], 2),
                        classic_result([(1, []), (0, [card(2, 2), card(3, 3)])])]
    seeds = {
        "classic_match": match,
        "classic_frame_messages": seated() + frame_messages(),
        "classic_relogin": seated() + [relogin(7, 1, bytes(200))],
        "classic_system_messages": seated() + system_messages(),
        "classic_play_from_seat_7": seated() + [deal, classic_play(7, 1, card(2, 8))],
        "classic_draw_from_seat_7": seated() + [deal, classic_draw(7, 1, [0xFF], 1)],
        "classic_result_entries_beyond_frame": seated() + [deal, classic_result([(1, [])], count=4)],
        "classic_result_entries_above_field": seated() + [deal, classic_result([(1, []), (0, [])], count=5)],
        "classic_test_cards": seated() + [deal, test_cards(28 + 160)],
    }
    seeds.update(hostile(seated(), "classic", deal, classic_result([(1, [])]), test_cards(28 + 160), classic_draw,
                         classic_play))
    return {name: vudu_input(False, msgs) for name, msgs in seeds.items()}


def plus_seeds():
    deal = plus_deal(2, HAND, card(1, 3), 0, 40)
    match = seated() + [deal, plus_play(0, 1, card(1, 4)), plus_draw(1, 0, [card(2, 9)]),
                        plus_play(0, 1, card(1, 9)), plus_play(1, 0, card(1, 5)),
                        plus_draw(0, 1, [], 2), plus_play(0, 1, VUDU, 2, gold=[card(0, 1)]),
                        plus_result([(1, []), (0, [card(2, 2), card(3, 3)])])]
    seeds = {
        "plus_match": match,
        "plus_frame_messages": seated() + frame_messages(),
        "plus_relogin": seated() + [relogin(7, 1, bytes(156))],
        "plus_system_messages": seated() + system_messages(),
        "plus_draw_from_seat_7": seated() + [deal, plus_draw(7, 1, [], 2)],
        "plus_play_from_seat_7": seated() + [deal, plus_play(7, 1, card(2, 8))],
        "plus_result_entries_beyond_frame": seated() + [deal, plus_result([(1, [])], count=4)],
        "plus_result_entries_above_field": seated() + [deal, plus_result([(1, []), (0, [])], count=5)],
        "plus_gold_above_frame": seated() + [deal, plus_play(0, 1, card(1, 4), gold=[card(0, 1)], gold_count=200)],
        "plus_test_cards": seated() + [deal, test_cards(188)],
    }
    seeds.update(hostile(seated(), "plus", deal, plus_result([(1, [])]), test_cards(188), plus_draw, plus_play))
    return {name: vudu_input(True, msgs) for name, msgs in seeds.items()}


def frame_messages():
    """Each message of the table frame once, with sensible fields."""
    return [ready(1), auto_play(0, 1), auto_play(0, 0), into_money(0, 1), refresh_user(OWN_ID, 20000, 5),
            task(0, 3, "Play a VUDU", 1, 100), face_prices([(1, 100), (2, 200)]), face_prop(0, 1, 1),
            chat(0, 1, 2), chat(0, 2, 1), level_up(2.0, 500, 1000), bingo(), daily_reward(), daily_update(),
            net_test(1), net_test(0), leave(2, ROBOT_ID), leave(3, OWN_ID), sit_down(98, 0, 7), kick_out(2)]


def short_by_one(m):
    short = Msg(m.mid, 0)
    short.b = bytearray(m.b[:-1])
    return short


def hostile(prefix, game, deal, result, test, make_draw, make_play):
    """The shapes of a hostile server, in groups of at most 24 messages after the prefix (the
    target's limit): one byte short, seats 4 to 255 and -1, counts above their fields and above
    the frame, indexes out of range. Named <game>_hostile_<group>; those named in PENDING are the
    shapes that today's code applies."""
    draw, play = make_draw(1, 0, [card(2, 9)]), make_play(0, 1, card(1, 4))
    groups = {
        "short_game": [deal] + [short_by_one(m) for m in (deal, draw, play, test)],
        "short_result": [deal, short_by_one(result)],
        "short_frame": [deal] + [short_by_one(m) for m in [table_info(), player(ROBOT_ID, 0), sit_down(), task(),
                                                            face_prices([(1, 1)]), relogin(7, 1, bytes(24))]],
        "short_frame_more": [deal] + [short_by_one(m) for m in frame_messages()],
        "counts": [deal, make_draw(1, 0, [card(1, 1)], 200), make_draw(0, 1, [], -5),
                   face_prices([(1, 1)], count=1000), face_prices([(1, 1)], stride=0, count=3), chat(0, 1, 250),
                   chat(0, 7, 1), face_prop(0, 1, 200)],
    }
    for seat in (4, 9, 255, -1):
        name = "seat_%d" % seat if seat >= 0 else "seat_minus_1"
        groups[name] = [deal, ready(seat), auto_play(seat, 1), player(ROBOT_ID + seat, seat), into_money(0, seat),
                        face_prop(seat, 1, 1), face_prop(0, seat, 1), chat(seat, 1, 1)]
        groups[name + "_notices"] = [deal, make_draw(seat, 1, [0xFF], 1), make_play(seat, 1, card(1, 2))]
    return {"%s_hostile_%s" % (game, name): prefix + msgs for name, msgs in groups.items()}


# ---------------------------------------------------------------- Ludo messages

# The order of fuzz_ludo_messages.cpp's id table.
LUDO_IDS = [0xA001, 0xA003, 0xA005, 0xA006, 0xA008, 0xA009, 0xA007, 0xA011,
            0xE001, 0xE002, 0xE004, 0xE006, 0xE007, 0xE009, 0xE00B, 0xE016, 0xE018, 0xE019, 0xE020,
            0xE014, 0xE015, 0xE017, 0xE021, 0xFFAC, 0xFFAD,
            0xFF04, 0xFF05, 0xFF12, 0xFFA1, 0xFFA3, 0xFFA4, 0xFFA5, 0xFFA6, 0xFFB2, 0xFF30]


def ludo_start():
    return Msg(0xA001, 12)


def ludo_dice(seat, value, combo=0):
    return Msg(0xA003, 20).i8(12, seat).i8(13, value).i32(16, combo)


def ludo_move(seat, piece, target, captured_piece=-1, captured_seat=-1, emote=-1):
    return (Msg(0xA005, 18).i8(12, seat).i8(13, piece).i8(14, target).i8(15, captured_piece)
            .i8(16, captured_seat).i8(17, emote))


def ludo_turn(seat):
    return Msg(0xA006, 13).i8(12, seat)


def ludo_finish(seat, place, coins):
    return Msg(0xA008, 24).i8(12, seat).i8(13, place).i64(16, coins)


def ludo_result(rows, size=264):
    m = Msg(0xA009, 16)
    for i in range(4):
        item = Msg(0, size)
        item.b = bytearray(size)
        if i < len(rows):
            seat, place, win = rows[i]
            item.i8(0, seat).i8(1, place).text(203, "P%d" % seat).i32(236, 100 + seat).i64(248, win)
            item.i64(256, 5000 + win)
        else:
            item.i8(0, -1)
        m.append(bytes(item.b))
    return m


def ludo_score(seat, place=0, name="P", dies=0, kills=0, sixes=0):
    m = Msg(0, 48)
    m.b = bytearray(48)
    m.i8(0, seat).i8(1, place).text(2, name).i32(36, dies).i32(40, kills).i32(44, sixes)
    return bytes(m.b)


def ludo_scores(records):
    return Msg(0xA007, 12).append(b"".join(records))


def ludo_leave(seat, place, kind=0):
    return Msg(0xA011, 20).i8(12, seat).i8(13, place).i32(16, kind)


def ludo_rejoin(current, dice, steps, scores):
    out = bytearray(struct.pack("<bb", current, dice)) + bytes(2)
    for seat in steps:
        out += struct.pack("<4i", *seat)
    return bytes(out) + b"".join(scores)


def ludo_input(msgs):
    out = bytearray([0])
    for m in msgs:
        body = m.body()
        out.append(LUDO_IDS.index(m.mid))
        out += struct.pack("<H", len(body))
        out += body
    return bytes(out)


def ludo_seeds():
    """fuzz_ludo_messages: the table is seated by the target (the player on server seat 1)."""
    four = [ludo_score(s, 0, "P%d" % s, 1, 2, 3) for s in range(4)]
    match = [ludo_start(), ludo_turn(1), ludo_dice(1, 6), ludo_move(1, 0, 0), ludo_turn(1), ludo_dice(1, 4, 3),
             ludo_move(1, 0, 4), ludo_turn(2), ludo_dice(2, 6), ludo_move(2, 1, 0), ludo_turn(0), ludo_dice(0, 3),
             ludo_move(0, 2, 9, 0, 1, 0), ludo_scores(four), ludo_leave(3, -1), ludo_finish(1, 1, 5400),
             ludo_finish(2, 2, 5100), ludo_result([(1, 1, 300), (2, 2, 100), (0, 3, -200), (3, -1, -200)])]
    steps = [[-1, 0, 10, 56], [5, 6, 7, 8], [-1, -1, -1, -1], [51, 52, 53, 54]]
    seeds = {
        "ludo_match": ludo_input(match),
        "ludo_capture": ludo_input([ludo_start(), ludo_turn(0), ludo_dice(0, 2), ludo_move(0, 1, 14, 3, 1, 0),
                                    ludo_turn(1)]),
        "ludo_bad_seats": ludo_input([ludo_start()] + [f(seat) for seat in (4, 9, 127, -1, -128)
                                                       for f in (ludo_turn, lambda s: ludo_dice(s, 3),
                                                                 lambda s: ludo_move(s, 0, 1))][:23]),
        "ludo_bad_pieces_steps": ludo_input([ludo_start(), ludo_move(1, 4, 10), ludo_move(1, -1, 10),
                                             ludo_move(1, 0, 57), ludo_move(1, 0, -2), ludo_move(1, 0, 9, 7, 0),
                                             ludo_move(1, 0, 9, 0, 6), ludo_dice(1, 0), ludo_dice(1, 7)]),
        "ludo_short": ludo_input([ludo_start()] + [short_by_one(m) for m in
                                                   (ludo_dice(1, 3), ludo_move(1, 0, 1), ludo_turn(1),
                                                    ludo_finish(1, 1, 1), ludo_result([(1, 1, 1)]),
                                                    ludo_scores(four), ludo_leave(1, 0))]),
        "ludo_frame_messages": ludo_input([ready(1), auto_play(1, 1), auto_play(1, 0), face_prices([(1, 100)]),
                                           face_prop(0, 1, 1), chat(0, 1, 1), leave(2, 100), leave(2, OWN_ID)]),
        "ludo_own_leave": ludo_input([ludo_start(), ludo_leave(1, 0, 0), ludo_leave(1, 0, 2), ludo_leave(1, 0, 1)]),
        "rejoin_rolled": bytes([1]) + ludo_rejoin(1, 4, steps, four),
        "rejoin_not_rolled": bytes([1]) + ludo_rejoin(2, -1, steps, four),
        "rejoin_bad_step": bytes([1]) + ludo_rejoin(0, 3, [[57, 0, 0, 0], [-2, 0, 0, 0], [0] * 4, [0] * 4], four),
        "rejoin_bad_seat": bytes([1]) + ludo_rejoin(4, 3, steps, four),
        "rejoin_short": bytes([1]) + ludo_rejoin(1, 4, steps, four)[:-1],
        "relogin_offset_past_end": ludo_input([relogin(7, 3, b"").i32(12, 4000)]),
    }
    return seeds


# ---------------------------------------------------------------- socket frames

def socket_seeds():
    def frame(mid, body):
        return Msg(mid, 12).append(body).framed()

    ok = frame(0xA002, b"\x01" * 20)
    seeds = {
        "length_above_frame": b"\x40" + ok[:2] + bytes([0, 200]) + ok[4:],
        "length_short_by_one": b"\x40" + ok[:2] + bytes([0, len(ok) - 1]) + ok[4:] + ok,
        "length_below_head": b"\x40" + bytes([3, 0, 0, 3]) + ok,
        "length_zero": b"\x40" + bytes([3, 0, 0, 0]) + ok,
        "one_byte_at_a_time": b"\x00" + ok + ok,
        "frame_64k": b"\xbf" + bytes([3, 0, 0xFF, 0xFF]) + bytes(0xFFFF - 4) + ok,
        "frame_64k_then_more": b"\xbf" + bytes([3, 0, 0xFF, 0xFF]) + bytes(0xFFFF) + ok,
        "disconnect_mid_frame": b"\x05" + ok + ok[:9],
        "bad_marker_then_frame": b"\x40" + bytes([4, 0, 0, 16]) + bytes(12) + ok,
        "frame_of_read_size": b"\x7f" + frame(0xA006, bytes(128 - 16)),
        "frame_above_twice_read_size": b"\x7f" + frame(0xA006, bytes(129 - 16)) + ok,
    }
    return seeds


def game_view_seeds():
    """fuzz_game_view_messages: the first byte picks the socket and an online view."""
    return {
        "short_by_one": b"\x02" + Msg(0xFF05, 20).i8(12, 1).b[:-1],
        "kick_out_short_by_one": b"\x02" + Msg(0xFF04, 16).i8(14, 1).b[:-1],
        "frame_64k": b"\x02" + bytes(Msg(0xFFA3, 0xFFFF).b),
        "above_buffer": b"\x02" + bytes(Msg(0xFFA3, 4097).b),
        "head_short_by_one": b"\x02" + bytes(11),
        "kick_out_full": b"\x02" + bytes(kick_out(1).b),
    }


# ---------------------------------------------------------------- web replies and the local store

WEB_IDS = [10, 18, 23, 35, 38, 39, 40, 52, 53, 54, 55, 57, 65, 67, 68, 69, 70, 72, 84, 86, 87, 88, 96, 98, 99, 102,
           103]


def web_seeds():
    wheel = bytearray(44 + 10 * 32)
    struct.pack_into("<iiii", wheel, 0, 0, 2, -2 ** 31, 7)
    wheel[16:22] = b"1#900\0"
    struct.pack_into("<i", wheel, 36, 10)
    for i in range(10):
        struct.pack_into("<i", wheel, 44 + i * 32, 1)
        wheel[44 + i * 32 + 4:44 + i * 32 + 8] = b"100\0"
    top = bytearray(wheel)
    struct.pack_into("<i", top, 8, 2 ** 31 - 1)
    return {
        "recharge_wheel_turn_int_min_generated": bytes([WEB_IDS.index(96)]) + bytes(wheel),
        "recharge_wheel_turn_int_max": bytes([WEB_IDS.index(96)]) + bytes(top),
    }


def store_seeds():
    """fuzz_local_json: one byte of setter, eight of a double's bits, then the stored document."""
    nan = struct.pack("<d", float("nan"))
    inf = struct.pack("<d", float("inf"))
    third = struct.pack("<d", 1.0 / 3.0)
    doc = b'{"name":"Ravenmoor","coins":1200,"rate":0.1,"list":[1,2,3],"table":{"a":1}}'
    hexdoc = doc.hex().upper().encode()
    return {
        "set_nan": b"\x00" + nan + hexdoc,
        "set_infinity": b"\x00" + inf + hexdoc,
        "set_minus_infinity": b"\x00" + struct.pack("<d", float("-inf")) + hexdoc,
        "set_nan_in_list": b"\x01" + nan + hexdoc,
        "document_nan": b"\x02" + third + b'{"a":NaN,"b":1}',
        "document_infinity": b"\x02" + third + b'{"a":Infinity,"b":-Infinity}',
        "document_huge_number": b"\x02" + third + b'{"a":1e400,"b":2}',
        "double_third": b"\x00" + third + hexdoc,
        "double_tiny": b"\x00" + struct.pack("<d", 5e-324) + doc,
        # Read back one unit in the last place off unless the parse is a full-precision one.
        "double_last_digit": b"\x00" + struct.pack("<d", 1.1601514392557108e-28) + hexdoc,
        "double_last_digit_in_list": b"\x01" + struct.pack("<d", 1.1601514392557108e-28) + hexdoc,
        "plain_text": b"\x03" + third + doc,
        "odd_hex": b"\x03" + third + hexdoc[:-1],
    }


def purchase_seeds():
    """fuzz_purchase_replies: byte 0 % 4 picks the selling window's order reply (15, 0) or order
    state (18, 1), or the Google Play driver's order reply (15, 2) or check answer (16, 3)."""
    def text(t, width):
        return t.encode()[:width].ljust(width, b"\0")

    def order(result, order_id, page):
        return struct.pack("<i", result) + text(order_id, 64) + text(page, 256) + struct.pack("<i", 3) + b"abc"

    def state(vip, entries, count=None, flag=4):
        body = struct.pack("<iiii", 0, vip, 7, len(entries) if count is None else count)
        for kind, num in entries:
            body += struct.pack("<i", kind) + text(num, 20)
        return body + struct.pack("<I", flag)

    long_num = struct.pack("<i", 1) + b"9" * 20
    return {
        "order_created": b"\x00" + order(0, "T-ORDER-1", "https://pay.example.com/p"),
        "order_plain_http_page": b"\x00" + order(0, "T-ORDER-1", "http://pay.example.com/p"),
        "order_refused": b"\x00" + struct.pack("<i", 9) + b"Out of stock\0",
        "order_result_only": b"\x00" + struct.pack("<i", 0),
        "order_one_short": b"\x00" + order(0, "T", "https://pay.example.com/")[:327],
        "order_unterminated": b"\x00" + struct.pack("<i", 0) + b"O" * 64 + b"https://" + b"h" * 248 + b"\xff" * 4,
        "state_credit": b"\x01" + state(150, [(1, "25000"), (301, "1")]),
        "state_not_yet": b"\x01" + state(0, [(1, "100")]),
        "state_count_1000_in_40": b"\x01" + struct.pack("<iiii", 0, 20, 7, 1000) + long_num[:24],
        "state_count_negative": b"\x01" + state(20, [(1, "25000")], count=-1),
        "state_refused": b"\x01" + struct.pack("<i", 4) + b"Order unknown\0",
        "state_short": b"\x01" + struct.pack("<ii", 0, 5),
        "state_empty": b"\x01",
        "google_order": b"\x02" + struct.pack("<i", 0) + text("GPA-1", 64),
        "google_order_unterminated": b"\x02" + struct.pack("<i", 0) + b"G" * 2000,
        "google_order_refused": b"\x02" + struct.pack("<i", 6) + b"Item closed\0",
        "google_order_short": b"\x02" + b"\0\0",
        "google_check_accepted": b"\x03" + struct.pack("<i", 0),
        "google_check_given_up": b"\x03" + struct.pack("<i", 2) + b"consumed\0",
        "google_check_retry": b"\x03" + struct.pack("<i", 1) + b"try again\0",
        "google_check_unterminated": b"\x03" + struct.pack("<i", 1) + b"r" * 12000,
        "google_check_empty": b"\x03",
    }


def activity_seeds():
    """fuzz_activity_replies: byte 0 picks the window and its reply: 0 the free wheel's spin (89),
    1 the recharge wheel's spin (97), 2 a bingo cell's claim (66), 3 the bingo big reward's (66),
    4 the sign-in of day 3 (51), 5 that of day 7, 6 a daily task's claim (100), 7 a redeem code
    (23), 8 the mailbox's refresh (39), 9 the collect of a mail's attachment (40)."""
    def i32(v):
        return struct.pack("<i", v)

    def text(t, width):
        return t.encode()[:width].ljust(width, b"\0")

    def claim(result, claim_id, applied, ids, entries, count=None):
        body = i32(result) + i32(claim_id) + i32(applied) + i32(len(entries) if count is None else count)
        body += text(ids, 32)
        for kind, amount in entries:
            body += i32(kind) + text(amount, 20)
        return body

    def pairs(result, entries, count=None):
        body = i32(result) + i32(len(entries) if count is None else count)
        for kind, amount in entries:
            body += i32(kind) + i32(amount)
        return body

    def sign(day, entries, count=None):
        return i32(0) + i32(day) + pairs(0, entries, count)[4:]

    def task(tid, slot, rewards, progress=0, target=20):
        return (i32(tid) + i32(slot) + i32(0) + i32(2) + text("Task %d" % tid, 128)
                + struct.pack("<q", target) + text(rewards, 64) + text("103,104", 64) + i32(0) + i32(0)
                + struct.pack("<q", progress) + i32(3))

    def task_claim(rewards, nxt=b""):
        return i32(0) + text(rewards, 132) + nxt

    def mail(mid, attach=b"", state=0, send=1800000000 - 30):
        m = bytearray(836)
        m[0:20] = mid[:20].ljust(20, b"\0")
        m[24:152] = b"New mail".ljust(128, b"\0")
        m[152:664] = b"Content".ljust(512, b"\0")
        m[664:680] = attach[:16].ljust(16, b"\0")
        struct.pack_into("<ii", m, 728, send, 0)
        struct.pack_into("<i", m, 768, state)
        return bytes(m)

    def mails(records, count=None):
        return i32(0) + i32(len(records) if count is None else count) + b"".join(records)

    unterminated_mail = bytearray(mail(b"777", attach=b"1#10"))
    for start, end in ((0, 20), (24, 152), (152, 664), (664, 680), (736, 768)):
        unterminated_mail[start:end] = b"7" * (end - start)

    return {
        "sign_day_3": b"\x04" + sign(3, [(1, 1000)]),
        "sign_day_3_prop": b"\x04" + sign(3, [(301, 1)]),
        "sign_day_7": b"\x05" + sign(7, [(1, 100000), (301, 2)]),
        "sign_day_0": b"\x04" + sign(0, [(1, 1000)]),
        "sign_day_8": b"\x05" + sign(8, [(1, 1000)]),
        "sign_other_day": b"\x04" + sign(6, [(1, 6000)]),
        "sign_negative_coins": b"\x04" + sign(3, [(1, -5000)]),
        "sign_count_1000": b"\x04" + sign(3, [(1, 1000)], count=1000),
        "sign_count_negative": b"\x05" + sign(7, [(1, 1000)], count=-1),
        "sign_short": b"\x04" + i32(0) + i32(3),
        "sign_refused": b"\x04" + i32(5) + b"Signed in already\0",
        "sign_refused_unterminated": b"\x05" + i32(107) + b"L" * 200,
        "task_claim": b"\x06" + task_claim("1#500;2#3"),
        "task_claim_next": b"\x06" + task_claim("1#500;2#3", task(21, 1, "1#900")),
        "task_claim_next_other_slot": b"\x06" + task_claim("1#500", task(22, 9, "3001#1")),
        "task_claim_negative": b"\x06" + task_claim("1#-500;2#-3"),
        "task_claim_unterminated": b"\x06" + i32(0) + b"1#9" * 44 + task(23, 2, "1" * 64)[:200],
        "task_claim_next_short": b"\x06" + task_claim("2#1", task(24, 1, "1#1")[:299]),
        "task_claim_short": b"\x06" + i32(0) + b"1#5",
        "task_claim_refused": b"\x06" + i32(301) + b"Task not finished\0",
        "redeem": b"\x07" + pairs(0, [(1, 500), (2, 7), (3001, 1)]),
        "redeem_none": b"\x07" + pairs(0, []),
        "redeem_count_1000": b"\x07" + pairs(0, [(1, 40)], count=1000),
        "redeem_count_negative": b"\x07" + pairs(0, [(1, 40)], count=-2),
        "redeem_negative": b"\x07" + pairs(0, [(1, -700), (2, -9)]),
        "redeem_short": b"\x07" + i32(0) + b"\x01\x00",
        "redeem_refused": b"\x07" + i32(228) + b"Code used\0",
        "redeem_refused_unterminated": b"\x07" + i32(229) + b"C" * 300,
        "mail_refresh": b"\x08" + mails([mail(b"201", attach=b"1#700"), mail(b"202")]),
        "mail_refresh_same_id": b"\x08" + mails([mail(b"101", attach=b"1#1"), mail(b"101", state=1)]),
        "mail_refresh_count_1000": b"\x08" + mails([mail(b"301")], count=1000),
        "mail_refresh_count_negative": b"\x08" + mails([mail(b"302")], count=-1),
        "mail_refresh_bad_ids": b"\x08" + mails([mail(b"0"), mail(b"-5"), mail(b"abc"), mail(b"99999999999999999999")]),
        "mail_refresh_unterminated": b"\x08" + mails([bytes(unterminated_mail)]),
        "mail_refresh_short_record": b"\x08" + mails([mail(b"303")[:835]], count=1),
        "mail_refresh_refused": b"\x08" + i32(9) + b"Busy\0",
        "mail_collect": b"\x09" + pairs(0, [(1, 5000)]),
        "mail_collect_props": b"\x09" + pairs(0, [(1, 5000), (2, 4), (3001, 1)]),
        "mail_collect_collected": b"\x09" + i32(216) + b"Collected already\0",
        "mail_collect_count_1000": b"\x09" + pairs(0, [(1, 5000)], count=1000),
        "mail_collect_count_negative": b"\x09" + pairs(0, [(1, 5000)], count=-7),
        "mail_collect_negative": b"\x09" + pairs(0, [(1, -5000), (2, -1)]),
        "mail_collect_short": b"\x09" + i32(0) + i32(1) + i32(1),
        "mail_collect_refused": b"\x09" + i32(3) + b"M" * 64,
        "free_spin": b"\x00" + i32(0) + i32(0) + i32(3) + i32(1) + b"5000\0",
        "free_spin_slot_0": b"\x00" + i32(0) + i32(0) + i32(0) + i32(1) + b"5000\0",
        "free_spin_slot_11": b"\x00" + i32(0) + i32(0) + i32(11) + i32(1) + b"5000\0",
        "free_spin_prop": b"\x00" + i32(0) + i32(0) + i32(4) + i32(2101) + b"1\0",
        "free_spin_huge": b"\x00" + i32(0) + i32(0) + i32(2) + i32(1) + b"99999999999999999999999",
        "free_spin_closed": b"\x00" + i32(276) + b"Sign-in wheel closed\0",
        "free_spin_short": b"\x00" + i32(0) + i32(0),
        "recharge_spin": b"\x01" + i32(0) + i32(5) + i32(0) + i32(1) + b"400\0",
        "recharge_spin_reset": b"\x01" + i32(0) + i32(1) + i32(1) + i32(1) + b"123456789\0",
        "recharge_spin_negative": b"\x01" + i32(0) + i32(-1) + i32(0) + i32(1) + b"-5\0",
        "bingo_cell": b"\x02" + claim(0, 101, 1, "", [(1, "1000")]),
        "bingo_cell_line": b"\x02" + claim(0, 101, 1, "201,206", [(1, "1000"), (2, "50")]),
        "bingo_cell_done": b"\x02" + i32(279) + i32(101) + b"Already claimed\0",
        "bingo_cell_count_1000": b"\x02" + claim(0, 101, 1, "", [(1, "1")], count=1000),
        "bingo_cell_count_negative": b"\x02" + claim(0, 101, 1, "", [(1, "1")], count=-3),
        "bingo_cell_bad_ids": b"\x02" + claim(0, 101, 1, "999,-1,17,abc,", [(1, "10")]),
        "bingo_big": b"\x03" + claim(0, 300, 1, "", [(1, "50000")]),
        "bingo_big_not_applied": b"\x03" + claim(0, 300, 0, "", []),
    }


def shop_seeds():
    """fuzz_shop_replies: byte 0 % 3 picks the shop's bought products (57, 0), its weekly-pass
    reward (64, 1) or the bankrupt gift's offer state (49, 2)."""
    def record(product, collected, days, next_time):
        return struct.pack("<ii", product, collected) + b"x" * 20 + struct.pack("<ii", days, next_time)

    def bought(records, count=None):
        return struct.pack("<ii", 0, len(records) if count is None else count) + b"".join(records)

    def reward(product, coins, last_day, next_time):
        return struct.pack("<ii", 0, product) + coins.encode()[:20].ljust(20, b"\0") + struct.pack(
            "<ii", last_day, next_time)

    return {
        "bought_two_cards": b"\x00" + bought([record(9003, 0, 7, 0), record(9004, 1, 0, 1800000002)]),
        "bought_collected_today": b"\x00" + bought([record(9003, 1, 3, 1800000001)]),
        "bought_none": b"\x00" + bought([]),
        "bought_count_1000_in_one": b"\x00" + bought([record(9004, 0, 1, 0)], count=1000),
        "bought_count_negative": b"\x00" + bought([record(9004, 0, 1, 0)], count=-1),
        "bought_short": b"\x00" + struct.pack("<i", 0) + b"ab",
        "bought_refused": b"\x00" + struct.pack("<i", 5) + b"Try again later\0",
        "reward_collected": b"\x01" + reward(9003, "50000", 0, 1800000003),
        "reward_last_day": b"\x01" + reward(9003, "50000", 1, 0),
        "reward_other_product": b"\x01" + reward(1007, "50000", 0, 0),
        "reward_unterminated_coins": b"\x01" + struct.pack("<ii", 0, 9003) + b"9" * 20 + struct.pack("<ii", 0, 0),
        "reward_short": b"\x01" + reward(9003, "50000", 0, 0)[:20],
        "reward_refused": b"\x01" + struct.pack("<i", 3) + b"Already collected\0",
        "empty": b"\x00",
        "gift_offer_running": b"\x02" + struct.pack("<iiiii", 0, 1, 1800003600, 1800000300, 1 << 24),
        "gift_offer_ended": b"\x02" + struct.pack("<iiiii", 0, 0, 1800000000, 1800000300, 0),
        "gift_offer_past": b"\x02" + struct.pack("<iiiii", 0, 1, -5, -2147483648, -1),
        "gift_offer_one_short": b"\x02" + struct.pack("<iiiii", 0, 1, 1800003600, 1800000300, 0)[:19],
        "gift_offer_refused": b"\x02" + struct.pack("<i", 107) + b"Login again\0",
        "gift_offer_unterminated": b"\x02" + struct.pack("<i", 4) + b"r" * 300,
    }


def mail_seeds():
    """fuzz_mail_files: byte 0 the number of files (1 + b % 4; bit 7 leaves the last one as an
    unfinished write), then the files, cut evenly."""
    now = 1800000000

    def mail(mid, title="Hello", attach=b"", send=now - 60, state=0, expiry=0, read=0, sender=0):
        m = bytearray(840)
        m[0:20] = mid[:20].ljust(20, b"\0")
        struct.pack_into("<i", m, 20, sender)
        m[24:152] = title.encode()[:128].ljust(128, b"\0")
        m[152:664] = b"Content".ljust(512, b"\0")
        m[664:680] = attach[:16].ljust(16, b"\0")
        struct.pack_into("<iii", m, 728, send, 880 if sender else 0, 0)
        m[736:768] = b"Wren".ljust(32, b"\0")
        struct.pack_into("<i", m, 768, state)
        struct.pack_into("<i", m, 776, expiry)
        m[836] = read
        return bytes(m)

    unterminated = bytearray(mail(b"77"))
    for start, end in ((24, 152), (152, 664), (664, 680)):
        unterminated[start:end] = b"A" * (end - start)
    return {
        "one_system_mail": b"\x00" + mail(b"101"),
        "two_with_attachments": b"\x01" + mail(b"201", attach=b"1#5000", expiry=now + 3600, sender=7)
        + mail(b"202", attach=b"2#7", expiry=now - 5, read=1),
        "done_and_open": b"\x02" + mail(b"301", state=1, read=1) + mail(b"302", attach=b"3001#1")
        + mail(b"303", send=now - 200 * 86400),
        "same_id_twice": b"\x01" + mail(b"9000000001") + mail(b"9000000001", title="Again"),
        "unterminated_texts": b"\x00" + bytes(unterminated),
        "id_not_a_number": b"\x01" + mail(b"12a") + mail(b"99999999999999999999"),
        "short_file": b"\x01" + mail(b"401")[:300] + mail(b"402")[:300],
        "unfinished_write": b"\x81" + mail(b"501") + mail(b"502"),
        "far_send_times": b"\x01" + mail(b"601", send=-2000000000) + mail(b"602", send=2147483647),
    }


def prop_seeds():
    """fuzz_prop_options: an even byte 0 gives a decoration's price options, an odd one the prop
    configuration file."""
    conf = open(os.path.join(HERE, "..", "res", "game_prop_0.conf"), "rb").read()
    return {
        "prices_two": b"\x00" + b"1#5000#86400|2#30#604800",
        "prices_three_and_more": b"\x00" + b"1#1#1|2#2#172800|1#3#3|1#4#4",
        "prices_short_option": b"\x00" + b"1#5000|2#30#604800",
        "prices_not_numbers": b"\x00" + b"1#5k#86400|#|-1#2#3|1#99999999999#1",
        "prices_empty": b"\x00",
        "prices_long": b"\x00" + b"|".join([b"1#2147483647#2147483647"] * 8),
        "conf_shipped": b"\x01" + conf,
        "conf_odd_values": b"\x01" + b"[0]\nprop_id = 302\nprop_type = 1\nsort = -5\n\n"
                           b"[1]\nprop_id = 502\nprop_type = 2\ntext_color = 999,-1\ncorner_offset_0 = x,\n\n"
                           b"[2]\nprop_id = 601\nprop_type = 3\nprop_id_ori = 601\ncard_time = -86400\n",
        "conf_no_sections": b"\x01" + b"prop_id = 1\n",
    }


def profile_seeds():
    """fuzz_profile_replies: byte 0 picks the window and its reply: 0 the avatar's save (24), 1 the
    avatar's Facebook binding (36), 2 its new Facebook picture (56), 3 the account window's
    binding (36), 4 the phone window's one-time code (25), 5 its binding (36), 6 the gender
    confirmation's save (24), 7 the nickname (71), 8 the status (83), 9 a decoration bought with
    coins (85), 10 with vouchers, 11 an avatar frame worn (86), 12 a chat bubble taken off, 13 a
    prop card used."""
    def i32(v):
        return struct.pack("<i", v)

    def text(t, width):
        return t.encode()[:width].ljust(width, b"\0")

    def bind(code, reward, nick=None, head=None):
        body = i32(code) + i32(reward)
        if nick is not None:
            body += text(nick, 128)
        if head is not None:
            body += text(head, 200)
        return body

    def picture(code, address):
        return i32(code) + bytes(68) + text(address, 200)

    def buy(prop, expiry, count, coins, vouchers):
        return i32(0) + i32(prop) + i32(expiry) + i32(count) + text(coins, 20) + text(vouchers, 20)

    def use(code, kind, prop, expiry=0):
        return i32(code) + i32(kind) + i32(prop) + i32(expiry)

    refused = i32(5) + b"Try later\0"
    seeds = {}
    for byte, name in ((0, "avatar_save"), (6, "gender_save"), (7, "nickname"), (8, "status"), (4, "phone_code")):
        seeds[name + "_accepted"] = bytes([byte]) + i32(0)
        seeds[name + "_refused"] = bytes([byte]) + refused
        seeds[name + "_refused_unterminated"] = bytes([byte]) + i32(107) + b"L" * 300
        seeds[name + "_short"] = bytes([byte]) + b"\0\0"
        seeds[name + "_empty"] = bytes([byte])
    seeds["phone_code_211"] = b"\x04" + i32(211) + b"Too often\0"
    for byte, name in ((1, "avatar_bind"), (3, "account_bind"), (5, "phone_bind")):
        seeds[name + "_reward"] = bytes([byte]) + bind(0, 1500, "Fresh Name", "https://graph.example/p/1.png")
        seeds[name + "_no_reward"] = bytes([byte]) + bind(0, 0)
        seeds[name + "_nick_only"] = bytes([byte]) + bind(0, 10, "Only Nick")
        seeds[name + "_negative_reward"] = bytes([byte]) + bind(0, -5000, "N", "fb_null")
        seeds[name + "_largest_reward"] = bytes([byte]) + bind(0, 2147483647)
        seeds[name + "_unterminated"] = bytes([byte]) + i32(0) + i32(1) + b"n" * 128 + b"h" * 400
        seeds[name + "_refused"] = bytes([byte]) + refused
        seeds[name + "_short"] = bytes([byte]) + i32(0) + b"\x01\x02"
        seeds[name + "_empty"] = bytes([byte])
    seeds["picture_new"] = b"\x02" + picture(0, "https://graph.example/p/new.png")
    seeds["picture_unterminated"] = b"\x02" + i32(0) + bytes(68) + b"h" * 400
    seeds["picture_empty_address"] = b"\x02" + picture(0, "")
    seeds["picture_short"] = b"\x02" + i32(0) + bytes(68)
    seeds["picture_refused"] = b"\x02" + refused
    seeds["picture_empty"] = b"\x02"
    for byte, name in ((9, "buy_coins"), (10, "buy_vouchers")):
        seeds[name] = bytes([byte]) + buy(302, 1800000000, 1, "95000", "500")
        seeds[name + "_never"] = bytes([byte]) + buy(302, -1, 0, "100000", "470")
        seeds[name + "_not_numbers"] = bytes([byte]) + buy(302, 5, 1, "9e9", "-3")
        seeds[name + "_vouchers_above_32_bits"] = bytes([byte]) + buy(302, 5, 1, "1", "4294967296")
        seeds[name + "_coins_unterminated"] = bytes([byte]) + buy(302, 5, 1, "9" * 20, "9" * 20)
        seeds[name + "_other_prop"] = bytes([byte]) + buy(999, 5, -7, "0", "0")
        seeds[name + "_refused"] = bytes([byte]) + refused
        seeds[name + "_short"] = bytes([byte]) + buy(302, 5, 1, "1", "1")[:55]
        seeds[name + "_empty"] = bytes([byte])
    for byte, name, kind, prop in ((11, "use_frame", 1, 302), (12, "take_off_bubble", 2, 502), (13, "use_card", 1, 601)):
        seeds[name] = bytes([byte]) + use(0, kind, prop, 1800000000)
        seeds[name + "_other_kind"] = bytes([byte]) + use(0, 3 - kind, prop)
        seeds[name + "_other_prop"] = bytes([byte]) + use(0, kind, 999, -1)
        seeds[name + "_341"] = bytes([byte]) + i32(341) + b"Expired\0"
        seeds[name + "_refused"] = bytes([byte]) + refused
        seeds[name + "_short"] = bytes([byte]) + use(0, kind, prop)[:8]
        seeds[name + "_empty"] = bytes([byte])
    return seeds


def chat_filter_seeds():
    """fuzz_chat_filter: byte 0 the flags (bit 0 ignores separators, bit 1 the words are block
    words too), byte 1 the buffer's capacity (0: 4096), then the word file, a zero byte and the
    text."""
    han = "\u4e00\u9fff".encode()

    def seed(flags, capacity, words, text):
        return bytes([flags, capacity]) + words + b"\0" + text

    return {
        "ideographs": seed(1, 0, b"", b"a" + han + b"b"),
        "capitals": seed(1, 0, b"bad\n", b"so BAD"),
        "dotted": seed(1, 0, b"bad\n", b"b.a.d!"),
        "blanks": seed(1, 0, b"bad\n", b"b a d"),
        "twice": seed(1, 0, b"bad\n", b"badbad"),
        "blank_in_word": seed(1, 0, b"bad word\n", b"bad-word and badword"),
        "hyphen_word": seed(1, 0, b"x-ray\n", b"x-ray"),
        "ideograph_word": seed(3, 0, "\u4e00\n".encode(), han),
        "bom_crlf_blank": seed(1, 0, b"\xef\xbb\xbfbad\r\n\r\n   \r\nlast\n", b"Bad and LAST"),
        "separators_count": seed(0, 0, b"bad\n*\n**\n", b"b a d * ** bad"),
        "one_letter_grows": seed(1, 0, b"a\n", b"a" * 1023),
        "cut_ideograph": seed(1, 0, b"k\n", b"k" * 1021 + han[:2]),
        "undecodable": seed(1, 0, b"bad\n", b"\xff\xc3bad\xe4\xb8"),
        "small_buffer": seed(1, 5, b"a\n", b"a" + han + b"aaaa"),
        "newlines": seed(1, 0, b"", b"\r\n\nfirst\r\nsecond\n\n\nthird\nfour\nfive\nsix\n"),
        "newlines_cut": seed(1, 9, b"", b"a\nb\nc\nd\ne\nf"),
        "many_words": seed(3, 0, b"\n".join(b"w%d" % i for i in range(200)), b"w1 w22 w199 W 1"),
    }


def chat_message_seeds():
    """fuzz_chat_messages: records of one byte for the socket (bit 0), the length as two bytes
    (little-endian) and the message: every message of both chat sockets, whole and one byte
    short, a history with an empty text and a bad record, the largest message and one above."""

    def rec(socket, m):
        data = m if isinstance(m, bytes) else bytes(m.b)
        return bytes([socket]) + struct.pack("<H", len(data)) + data

    def content(kind=0, sender=900, text=b"hello", offset=304):
        return (Msg(0xC004, 304).i8(12, kind).i32(16, sender).text(20, b"Robin").f32(52, 2.0)
                .i32(56, 3).i32(60, 1).i32(68, offset).i32(72, 1).i64(80, 500).i32(88, 1201)
                .text(92, b"http://127.0.0.1/h.png").i32(292, -1).i32(296, len(text)).i32(300, 502)
                .append(text))

    def record(kind, sender, text, fixed=288):
        r = Msg(0, max(fixed, 288)).i8(0, kind).i32(4, sender).text(8, b"Old").i32(52, 1700000000)
        r.i32(272, -1).i32(280, fixed).i32(284, len(text))
        return bytes(r.b[:max(fixed, 288)]) + text

    def history(records, count=None):
        m = Msg(0xC029, 16).i32(12, len(records) if count is None else count)
        for r in records:
            m.append(r)
        return m

    def server_list(count, entries, value=7):
        m = Msg(0xFF12, 16).i32(8, value).i32(12, count)
        for port in entries:
            m.append(struct.pack("<IiIi", 0x0100007F, port, 0, 0))
        return m

    def bull(kind=100):
        return (Msg(0xFF30, 536).i32(12, 100).i8(21, kind).i8(24, 2).text(28, b"Winner")
                .text(60, b"won big").text(316, b"http://127.0.0.1/w.png").i32(516, 900).i64(528, 5000000))

    whole = {
        "authen_ok": (0, Msg(0xFFA1, 16).i8(12, 0xFF)),
        "authen_refused": (0, Msg(0xFFA1, 16).i8(12, 1)),
        "server_list": (0, server_list(2, [1, 2])),
        "server_list_cut": (0, server_list(50, [1])),
        "server_list_empty": (0, server_list(0, [])),
        "server_list_negative": (0, server_list(-3, [])),
        "kick_out": (0, Msg(0xFF04, 528).i32(12, 1)),
        "kick_out_two": (0, Msg(0xFF04, 528).i32(12, 2)),
        "player_info": (0, Msg(0xC001, 320).i32(12, 4711).i32(284, 10).i32(316, 2)),
        "refresh": (0, Msg(0xC010, 60).i32(56, 30)),
        "content": (0, content()),
        "content_own": (0, content(sender=4711)),
        "content_kind_one": (0, content(kind=1, sender=4711)),
        "content_ignored": (0, content(kind=246)),
        "content_offset_inside": (0, content(offset=100)),
        "content_offset_past": (0, content(offset=9000)),
        "history": (0, history([record(0, 901, b"one"), record(0, 902, b""), record(3, 903, b"three")])),
        "history_bad_fixed": (0, history([record(0, 901, b"one"), record(0, 902, b"two", fixed=100)])),
        "history_count_high": (0, history([record(0, 901, b"one")], count=0x7FFFFFFF)),
        "bull": (1, bull()),
        "bull_other_type": (1, bull(99)),
        "bull_on_main": (0, bull()),
        "keep_alive_second": (1, Msg(0xFF01, 12)),
    }
    seeds = {}
    for name, (socket, m) in whole.items():
        seeds["chat_" + name] = rec(socket, m)
        seeds["chat_" + name + "_short"] = rec(socket, bytes(m.b)[:-1])
    largest = content()
    largest.put(10239, b"\0")
    seeds["chat_largest"] = rec(0, largest)
    above = content()
    above.put(10240, b"\0")
    seeds["chat_above_largest"] = rec(0, above)
    seeds["chat_session"] = b"".join(rec(s, m) for s, m in [
        (0, Msg(0xFFA1, 16).i8(12, 0)), (0, Msg(0xC001, 320).i32(12, 4711).i32(316, 2)),
        (0, history([record(0, 901, b"one")])), (0, content()), (0, content(text=b"x\r\n\r\ny")),
        (1, bull()), (0, Msg(0xFF04, 528).i32(12, 2))])
    return seeds


def social_rank_seeds(base=0):
    """The leaderboard's and the send-coins window's feeders of fuzz_social_replies
    (fuzz/support/SocialRankFeeders.h): byte 0 is `base` plus the feeder's place there, 0 a lookup
    (55), 1 the day's gift list (68), 2 a gift (69), 3 the gift history (70), 4 the rank lists
    (52); `base` is where those feeders start in the target's table."""
    def i32(v):
        return struct.pack("<i", v)

    def text(t, width):
        return t.encode()[:width].ljust(width, b"\0")

    def lookup(user, name, kind, props="601,302", vip=0):
        body = i32(0) + i32(user) + text(name, 32) + i32(1) + i32(100) + text("http://pic/" + name, 256)
        body = body.ljust(332, b"\0") + i32(vip)
        return body.ljust(464, b"\0") + i32(kind) + props.encode() + b"\0"

    def gifts(rows, count=None):
        body = i32(len(rows) if count is None else count)
        for user, amount, time in rows:
            body += i32(user) + text(amount, 20) + i32(time)
        return body

    def day(rows, count=None, sent="1000", limit="10000", step="1000", keep="500", origin=300, fee=250):
        head = i32(0) + text(sent, 20) + text(limit, 20) + text(step, 20) + text(keep, 20) + i32(origin) + i32(fee)
        return head + gifts(rows, count)

    def sent_reply(user, coins, sent, limit):
        return i32(0) + i32(user) + text(coins, 20) + text(sent, 20) + text(limit, 20)

    def rank_entry(user, name, place, value, vip="0", props=""):
        return (i32(user) + text(name, 32) + i32(place) + text(value, 20) + i32(0) + i32(100) + bytes(128)
                + text(vip, 20) + i32(0) + text(props, 128) + text("", 256))

    def ranks(entries, kind, count=None):
        body = i32(0) + i32(len(entries) if count is None else count)
        for entry in entries:
            body += entry
        return body + i32(kind)

    refused = i32(7) + b"Not now\0"
    rows = [(21, "300", 1800000300), (25, "9" * 20, 1800000200), (4711, "-5", 0)]
    seeds = {}
    feeders = (("lookup", 0), ("day", 1), ("gift", 2), ("history", 3), ("ranks", 4))
    for name, place in feeders:
        seeds["social_%s_refused" % name] = bytes([base + place]) + refused
        seeds["social_%s_refused_unterminated" % name] = bytes([base + place]) + i32(3) + b"R" * 300
        seeds["social_%s_short" % name] = bytes([base + place]) + b"\0\0\0"
        seeds["social_%s_empty" % name] = bytes([base + place])
    look = bytes([base])
    for kind in (0, 1, 2):
        seeds["social_lookup_kind%d" % kind] = look + lookup(21, "ann", kind)
    seeds["social_lookup_unknown_kind"] = look + lookup(21, "ann", 7)
    seeds["social_lookup_unterminated_props"] = look + lookup(21, "ann", 0)[:-1] + b"9" * 200
    seeds["social_lookup_no_props"] = look + lookup(21, "ann", 1)[:464 + 4]
    seeds["social_lookup_cut"] = look + lookup(21, "ann", 1)[:300]
    seeds["social_lookup_vip_huge"] = look + lookup(21, "b" * 40, 1, vip=0x7FFFFFFF)
    d = bytes([base + 1])
    seeds["social_day_rows"] = d + day(rows)
    seeds["social_day_none"] = d + day([])
    seeds["social_day_count_past_end"] = d + day(rows, count=9)
    seeds["social_day_count_negative"] = d + day(rows, count=-3)
    seeds["social_day_count_huge"] = d + day(rows[:1], count=0x7FFFFFFF)
    seeds["social_day_step_zero"] = d + day(rows[:1], step="0")
    seeds["social_day_step_negative"] = d + day(rows[:1], step="-1000", limit="-9")
    seeds["social_day_numbers_unterminated"] = d + day(rows[:1], sent="9" * 20, limit="9" * 20)
    seeds["social_day_thirty_rows"] = d + day([(100 + i, "1", 1800000000 + i) for i in range(30)])
    g = bytes([base + 2])
    seeds["social_gift_known_partner"] = g + sent_reply(21, "97000", "3000", "10000")
    seeds["social_gift_new_partner"] = g + sent_reply(24, "97000", "3000", "10000")
    seeds["social_gift_numbers_unterminated"] = g + sent_reply(24, "9" * 20, "9" * 20, "9" * 20)
    seeds["social_gift_no_limit"] = g + sent_reply(24, "97000", "3000", "10000")[:50]
    h = bytes([base + 3])
    seeds["social_history_rows"] = h + i32(0) + gifts(rows)
    seeds["social_history_none"] = h + i32(0) + gifts([])
    seeds["social_history_count_past_end"] = h + i32(0) + gifts(rows, count=50)
    seeds["social_history_count_negative"] = h + i32(0) + gifts(rows, count=-1)
    r = bytes([base + 4])
    entries = [rank_entry(900 + i, "player%d" % i, i + 1, str(90000 - i), str(10 * i), "601,302") for i in range(5)]
    for kind in (1, 2):
        seeds["social_ranks_%d" % kind] = r + ranks(entries, kind)
        seeds["social_ranks_%d_sixty" % kind] = r + ranks([rank_entry(800 + i, "p", i + 1, str(60 - i)) for i in range(60)], kind)
        seeds["social_ranks_%d_count_past_end" % kind] = r + ranks(entries[:2], kind, count=7)
        seeds["social_ranks_%d_none" % kind] = r + ranks([], kind)
    seeds["social_ranks_own_entry"] = r + ranks([rank_entry(4711, "me", 1, "1", "99999999999")], 2)
    seeds["social_ranks_unterminated_texts"] = r + ranks([b"\x01" * 604], 2)
    seeds["social_ranks_unknown_kind"] = r + ranks(entries[:1], 9)
    seeds["social_ranks_no_kind"] = r + ranks(entries[:1], 2)[:-4]
    return seeds


# Seeds that today's code fails (a fault being mended): they go to pending/.
PENDING = {}


def social_seeds():
    """fuzz_social_replies: byte 0 picks the window and its reply: 0 the activity (72) to the
    invitation window, 1 the same to the web API client, 2 a task's reward (82), 3 the binding
    reward (82), 4 the referrer's look-up (80), 5 the binding (81), 6 the Facebook binding (36),
    7 the KOL code (98) to its window, 8 the same to the web API client."""
    def i32(v):
        return struct.pack("<i", v)

    def text(t, width):
        return t.encode()[:width].ljust(width, b"\0")

    def task(tid, kind=1, progress="1", target="3", reward="1#500", state=0, order=1):
        return (i32(tid) + i32(order) + i32(0) + i32(kind) + text("Invite %d" % tid, 128) + text(progress, 20)
                + text(target, 20) + text(reward, 132) + i32(state))

    def act(tasks, count=None, open_flag=1, required=0, closing=True):
        body = i32(0) + i32(7001) + bytes(128) + i32(1799900000) + i32(1800003600) + i32(0) + i32(1800003600)
        body += i32(open_flag) + text("OWNCODE123", 12) + text("", 12) + i32(3)
        body += i32(len(tasks) if count is None else count) + b"".join(tasks)
        return body + (i32(required) if closing else b"")

    def bound(tasks, count=None):
        return i32(0) + i32(len(tasks) if count is None else count) + b"".join(tasks)

    def collected(tid, state, kind, amount):
        return i32(0) + i32(tid) + i32(state) + i32(kind) + amount.encode() + b"\0"

    def referrer(uid=777001, name="Referrer", head="https://pictures.example/r.jpg", vip=1200):
        return i32(0) + i32(uid) + text(name, 36) + i32(0) + text(head, 284) + i32(vip)

    def fb(result, reward, name="Raven FB", url="https://pictures.example/fb.jpg"):
        return i32(result) + i32(reward) + text(name, 128) + text(url, 200)

    tasks = [task(11), task(12, state=1, progress="3"), task(90, kind=2, reward="1#3000")]
    seeds = {}
    for feeder, name in ((0, "window"), (1, "web_client")):
        lead = bytes([feeder])
        seeds.update({
            "activity_%s" % name: lead + act(tasks),
            "activity_%s_closed" % name: lead + act(tasks, open_flag=0),
            "activity_%s_count_1000" % name: lead + act(tasks[:1], count=1000, closing=False),
            "activity_%s_count_negative" % name: lead + act(tasks, count=-1),
            "activity_%s_short_record" % name: lead + act([task(13)[:319]], count=1, closing=False),
            "activity_%s_not_numbers" % name: lead + act([task(14, progress="many", target="x", reward="a#b")]),
            "activity_%s_huge_numbers" % name: lead + act([task(15, progress="99999999999999999999",
                                                                target="-2147483648", reward="1#-9")]),
            "activity_%s_unterminated" % name: lead + act([b"U" * 320]),
            "activity_%s_short" % name: lead + i32(0) + i32(7001) + bytes(60),
            "activity_%s_refused" % name: lead + i32(12) + b"No activity\0",
        })
    seeds.update({
        "task_reward_coins": b"\x02" + collected(11, 2, 1, "25000"),
        "task_reward_lottery": b"\x02" + collected(11, 2, 2, "30"),
        "task_reward_prop": b"\x02" + collected(11, 2, 3001, "1"),
        "task_reward_negative": b"\x02" + collected(11, 2, 1, "-5000"),
        "task_reward_huge": b"\x02" + collected(11, 2, 1, "9223372036854775807"),
        "task_reward_not_number": b"\x02" + collected(11, 2, 2, "lots"),
        "task_reward_unknown_task": b"\x02" + collected(404, 2, 1, "10"),
        "task_reward_unterminated": b"\x02" + i32(0) + i32(11) + i32(2) + i32(1) + b"9" * 300,
        "task_reward_short": b"\x02" + i32(0) + i32(11) + i32(2),
        "task_reward_refused": b"\x02" + i32(9) + b"Collected already\0",
        "binding_reward": b"\x03" + collected(90, 2, 1, "3000"),
        "binding_reward_lottery_max": b"\x03" + collected(90, 2, 2, "2147483647"),
        "binding_reward_short": b"\x03" + i32(0) + i32(90),
        "look_up": b"\x04" + referrer(),
        "look_up_unterminated": b"\x04" + i32(0) + i32(5) + b"N" * 332,
        "look_up_id_only": b"\x04" + i32(0) + i32(5),
        "look_up_short": b"\x04" + i32(0) + b"\x01",
        "look_up_305": b"\x04" + i32(305) + b"No such code\0",
        "bind": b"\x05" + bound([task(90, kind=2, state=1), task(11, state=1, progress="3")]),
        "bind_count_1000": b"\x05" + bound([task(90, kind=2, state=1)], count=1000),
        "bind_count_negative": b"\x05" + bound([task(11)], count=-3),
        "bind_short_record": b"\x05" + bound([task(11)[:300]], count=1),
        "bind_no_count": b"\x05" + i32(0),
        "bind_337": b"\x05" + i32(337) + b"Bound already\0",
        "facebook": b"\x06" + fb(0, 1500),
        "facebook_no_reward": b"\x06" + fb(0, 0),
        "facebook_negative_reward": b"\x06" + fb(0, -1500),
        "facebook_unterminated": b"\x06" + i32(0) + i32(10) + b"F" * 400,
        "facebook_reward_only": b"\x06" + i32(0) + i32(10),
        "facebook_short": b"\x06" + i32(0),
        "facebook_refused": b"\x06" + i32(3) + b"Bound to another account\0",
        "kol_window": b"\x07" + i32(0) + i32(3131),
        "kol_window_short": b"\x07" + i32(0) + b"\x01",
        "kol_window_refused": b"\x07" + i32(5) + b"Unknown code\0",
        "kol_window_refused_unterminated": b"\x07" + i32(107) + b"K" * 300,
        "kol_web_client": b"\x08" + i32(0) + i32(3131),
        "kol_web_client_short": b"\x08" + i32(0),
        "kol_web_client_refused": b"\x08" + i32(5) + b"Unknown code\0",
    })
    return seeds


# ---------------------------------------------------------------- betting-game frame

def betting_record(second, held, message):
    """One record of fuzz_betting_frame_messages: flags, length, the message."""
    return bytes([(1 if second else 0) | (2 if held else 0)]) + struct.pack("<H", len(message)) + message


def betting_kick_out(kind, code, text=b"Bye"):
    return Msg(0xFF04, 528).put(12, struct.pack("<HH", kind, code)).text(16, text).b


def betting_server_list(count, entries):
    m = Msg(0xFF12, 16).i32(12, count)
    for port in entries:
        m.append(struct.pack("<IiIi", 0x0100007F, port, 0, 0))
    return m.b


def betting_seeds():
    authen_ok = Msg(0xFFA1, 68).i8(12, 0).i32(20, 1002).i32(64, 99).b
    authen_refused = Msg(0xFFA1, 68).i8(12, 3).b
    player = Msg(0xE002, 384).i32(12, 7).i64(16, 5000).text(64, "Player").i32(296, 3).b
    chat = Msg(0xE015, 12 + 506).i32(12, 7).text(48, "Nick").i8(280, 1).text(282, "Hello").b
    def one(*records):
        return b"".join(betting_record(*r) for r in records)
    return {
        "authen_ok": one((False, False, bytes(authen_ok))),
        "authen_refused": one((False, False, bytes(authen_refused))),
        "authen_short": one((False, False, bytes(authen_ok[:67]))),
        "kick_out_urgent_held": one((False, True, bytes(betting_kick_out(0, 1)))),
        "kick_out_kind_2": one((False, False, bytes(betting_kick_out(2, 5)))),
        "kick_out_unterminated": one((False, False, bytes(betting_kick_out(1, 3, b"K" * 512)) + b"tail")),
        "kick_out_short": one((False, False, bytes(betting_kick_out(1, 3)[:15]))),
        "server_list_errors": one(*[(False, False, bytes(betting_server_list(c, []))) for c in (-2, -1, 0, -7)]),
        "server_list_two": one((False, False, bytes(betting_server_list(2, [1, 2])))),
        "server_list_count_above": one((False, False, bytes(betting_server_list(1000, [1])))),
        "active_money": one((False, False, bytes(Msg(0xFFA3, 20).i32(12, 3).i32(16, 4).b))),
        "task_info": one((False, False, bytes(Msg(0xFFA4, 16).i32(12, 9).b)), (False, False, bytes(Msg(0xFFA4, 16).b))),
        "task_tips_unterminated": one((False, False, bytes(Msg(0xFFA5, 16).i32(12, 7).text(16, "T" * 60).b))),
        "gift_package": one((False, False, bytes(Msg(0xFFA6, 12).b))),
        "player_and_chat": one((False, True, bytes(player)), (True, False, bytes(chat))),
        "first_handled": one((False, False, bytes(Msg(0xE0AA, 16).text(12, "F").b))),
        "head_short_by_one": one((False, False, bytes(Msg(0xE001, 12).b[:11])), (True, False, b"\x03\0\0")),
        "above_buffer_main": one((False, False, bytes(Msg(0xE001, 4097).b))),
        "above_buffer_second": one((True, False, bytes(Msg(0xE001, 4097).b))),
        "at_buffer": one((False, False, bytes(Msg(0xE001, 4096).b)), (True, False, bytes(Msg(0xE001, 4096).b))),
    }


# ---------------------------------------------------------------- crash

def crash_seeds():
    """Records of fuzz_crash_messages: an id byte (0xA001 + byte), a 16-bit length and the body
    after the 12-byte head."""
    def record(mid, body):
        return bytes([mid - 0xA001]) + struct.pack("<H", len(body)) + body

    def table(state, time=0, ratio=0, coins=10000, has=(0, 0), auto=(0, 0), bets="100,500,1000", steps="100,10;200,50"):
        m = Msg(0xA006, 856).i32(12, state).i64(16, 500).i64(24, 100).i32(32, has[0]).i32(36, has[1])
        m.i32(48, auto[0]).i32(52, auto[1]).i32(56, time).text(60, bets).text(316, steps)
        for k, v in enumerate((150, 250, 1000, 0, -5)):
            m.i32(572 + 4 * k, v)
        m.i32(840, ratio).i64(848, coins)
        return record(0xA006, bytes(m.b[12:]))

    start = record(0xA001, struct.pack("<ii", 100, 105))
    stop = record(0xA002, b"")
    end = record(0xA003, b"")
    def state(ratio, time, crashed=0):
        return record(0xA009, struct.pack("<iiii", ratio, 0, time, crashed))
    def bet_res(result, slot, refund=0):
        return record(0xA005, struct.pack("<iiiq", result, slot, 0, refund))
    def result(res, slot, win):
        return record(0xA008, struct.pack("<iiiq", res, slot, 0, win))
    history = record(0xA011, struct.pack("<ii", 250, 1000) + b"".join(struct.pack("<i", v) for v in [150, 0, 250, -1] + [0] * 61))
    rank = record(0xA010, struct.pack("<iq", 8, 9000) + b"".join(
        (b"Player%d" % k).ljust(32, b"\0") + struct.pack("<iiiiqq", 0, 150, 1, k + 1, 0, 500) for k in range(8)))
    return {
        "round_with_win_and_crash": table(0) + start + bet_res(0, 0) + bet_res(1, 1, 500) + stop + state(100, 0)
            + state(250, 300) + result(0, 0, 1250) + state(310, 600, 1) + end + history,
        "crash_at_one": table(1, time=5) + start + stop + state(100, 0, 1) + end,
        "two_crash_reports": start + stop + state(100, 0) + state(200, 100, 1) + state(300, 200, 1) + start,
        "join_flying_cruising": table(2, time=1738, ratio=180, has=(1, 0), auto=(300, 0)) + state(200, 1800),
        "join_flying_climb": table(2, time=1737, ratio=120, has=(2, 1)) + rank,
        "join_over": table(3, ratio=420) + history,
        "slots_out_of_range": bet_res(1, 2, 100) + bet_res(1, -1, 100) + result(0, 7, 100) + result(0, -2, 5),
        "short_messages": record(0xA005, b"\1\0") + record(0xA006, b"\2" * 20) + record(0xA009, b"\0" * 8)
            + record(0xA011, b"\0" * 100) + record(0xA010, b"\0" * 40),
        "unterminated_texts": record(0xA006, bytes(Msg(0xA006, 856).i32(12, 1).text(60, b"9" * 256).text(316, b"1,2;" * 64).b[12:])),
        "huge_values": table(1, time=2147483647, coins=2**62, bets="9223372036854775807,1") + result(0, 0, 2**62)
            + result(0, 0, 2**62) + state(2147483647, 2147483647, 1),
        "rank_in_betting": start + rank + stop + rank + end,
        "bad_stored_choice": table(1, bets="", steps=";;,;x,y"),
    }


def snakes_result_seeds():
    """Records of fuzz_snakes_result: a kind byte (0 result, 1 continue, 2 leave, 3 tenths of a
    second; 4 added to a result: on a play-again table), a 16-bit length and the body after the
    12-byte head. The own player is user 7 on server seat 1, the opponent user 8 on seat 0."""
    def record(kind, body):
        return bytes([kind]) + struct.pack("<H", len(body)) + body

    def result(own=1, countdown=10, seconds=75, counts=(3, 4, 5, 6, 7, 8), count=12, again=False):
        m = Msg(0xA020, 96)
        m.i8(48, own).i8(49, count)
        for k, value in enumerate(counts):
            m.i8(50 + k, value)
        m.i32(56, seconds).i8(69, countdown)
        return record(4 if again else 0, m.body())

    def again(server_seat, seat0, seat1):
        return record(1, bytes([server_seat, seat0, seat1]))

    def leave(kind, user_id):
        return record(2, struct.pack("<ii", kind, user_id))

    def step(tenths):
        return record(3, bytes([tenths]))

    return {
        "win_counted_down": result() + step(39) + step(39) + step(39),
        "no_countdown_stays": result(countdown=0) + step(39) + step(39),
        "both_continue_then_leave": result(own=0, countdown=30, again=True) + step(20) + again(1, 1, 0) +
        again(0, 1, 1) + step(15) + leave(0, 8) + step(20),
        "opponent_leaves_a_play_again_table": result(countdown=20, again=True) + step(20) + leave(0, 8) + step(39),
        "draw_and_unknown_results": result(own=2, again=True) + step(5) + result(own=200, countdown=255, again=True) +
        step(39),
        "short_result": record(0, b"\x01\x02") + step(10) + again(1, 1, 1),
        "unsigned_counts": result(counts=(250, 128, 255, 0, 1, 200), count=255, seconds=-5) + step(12),
    }


def snakes_table_chat_seeds():
    """Records of fuzz_snakes_table_chat: a kind byte (0 face, 1 text, 2 auto play, 3 tenths of a
    second; 4 added: the table shows the result), a server seat byte, a 16-bit length and the
    bytes. The own player sits on server seat 1."""
    def record(kind, seat, body):
        return bytes([kind, seat & 0xFF]) + struct.pack("<H", len(body)) + body

    def step(tenths):
        return record(3, 0, bytes([tenths]))

    return {
        "faces_of_both_seats": record(0, 0, b"\x05") + record(0, 1, b"\x08") + step(30),
        "faces_off_the_table": record(0, 0, b"\x09") + record(0, 1, b"\xff") + record(0, 5, b"\x01"),
        "chat_of_each_seat": record(1, 0, b"good luck") + record(1, 1, b"you too") + step(10) + record(1, 0, b"again"),
        "chat_long_and_broken": record(1, 0, b"w" * 400) + record(1, 0, b"\xe4\xbd") + record(1, 0, b"") + step(35),
        "auto_play_on_and_off": record(2, 0, b"\x01") + step(5) + record(2, 0, b"\x00") + record(2, 1, b"\x01"),
        "own_auto_play_after_the_match": record(6, 1, b"\x01") + step(5) + record(6, 1, b"\x02") + record(5, 0, b"hi") +
        record(6, 1, b"\x00"),
        "auto_play_of_no_seat": record(2, 7, b"\x01") + record(2, 0xFF, b"\x01") + record(2, 0, b"\x80"),
    }


def battle_ship_chat_seeds():
    """Records of fuzz_battle_ship_chat: a kind byte (0 a chat message's bytes after its head,
    1 an auto-play switch, 2 a delay sample, 3 tenths of a second, 4 the table state), a 16-bit
    length and the bytes. Server seat 0 is the own player."""
    def record(kind, body):
        return bytes([kind]) + struct.pack("<H", len(body)) + body

    def chat(seat, kind, value, text=b""):
        return record(0, (bytes([seat & 0xFF, kind & 0xFF, value & 0xFF]) + text).ljust(260, b"\0"))

    def auto(seat, on):
        return record(1, bytes([seat & 0xFF, on & 0xFF]))

    def delay(ms):
        return record(2, struct.pack("<i", ms))

    def step(tenths):
        return record(3, bytes([tenths]))

    def state(value):
        return record(4, bytes([value]))

    return {
        "faces_of_both_seats": chat(1, 2, 10) + chat(1, 2, 1) + chat(0, 2, 8) + step(36) + chat(1, 2, 9),
        "faces_out_of_range": chat(1, 2, 11) + chat(1, 2, 255) + chat(1, 2, 5) + chat(7, 2, 1) + chat(0xFF, 2, 3),
        "quick_texts": chat(1, 1, 1) + chat(1, 1, 2) + step(10) + chat(0, 1, 3) + chat(1, 1, 200) + chat(1, 3, 0)
        + step(31),
        "short_and_long_chat": record(0, b"\x01\x01") + record(0, b"\x01\x01\x01" + b"x" * 297) + record(0, b""),
        "auto_play_own_seat": state(4) + auto(0, 1) + step(5) + auto(0, 2) + auto(0, 1) + auto(0, 0) + auto(1, 1)
        + state(3) + auto(0, 1) + state(2) + auto(0, 1),
        "delay_samples": delay(99) + delay(100) + delay(1500) + delay(-5) + delay(2 ** 31 - 1) + delay(-2 ** 31)
        + step(2),
    }


# ---------------------------------------------------------------- bacca vudu

BACCA_IDS = {0xA001: 0, 0xA002: 1, 0xA003: 2, 0xA004: 3, 0xA007: 4, 0xA006: 5, 0xE001: 6, 0xA005: 7}


def bacca_record(mid, message):
    """One record of fuzz_bacca_messages: the id's index, the body length, the body."""
    body = message[12:]
    return bytes([BACCA_IDS[mid]]) + struct.pack("<H", len(body)) + body


def bacca_hands(m, at, hands):
    for h, hand in enumerate(hands):
        for i, card in enumerate(hand):
            m.i8(at + 8 * h + i, card)
    return m


def bacca_seeds():
    info = Msg(0xE001, 128).i64(24, 50000).i64(32, 20000)
    for i, chip in enumerate((100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000)):
        info.i64(40 + 8 * i, chip)
    hands = [(13, 14, 29, 44, 59), (70, 70, 70, 70, 70), (13, 14, 29, 44, 59), (0, 0, 0, 0, 0), (-1, -2, 71, 127, -128)]
    start = Msg(0xA001, 16).i32(12, 0)
    stop = bacca_hands(Msg(0xA002, 96), 48, hands).i32(88, 7)
    result = Msg(0xA003, 112).i64(16, 1600).i64(24, 200).i64(48, 1000).i64(56, 1800).i64(64, 11000).i32(72, 1)
    other = Msg(0xA004, 52).i64(16, 1500).i64(32, 300).i32(48, 12)
    bet_ok = Msg(0xA006, 32).i32(12, 0).i32(16, 1).i64(24, 100)
    bet_refused = Msg(0xA006, 32).i32(12, 2).i32(16, 1).i64(24, 100)
    bet_bad_area = Msg(0xA006, 32).i32(12, 2).i32(16, -1).i64(24, 100)
    def table(state):
        m = Msg(0xA007, 172).i32(12, state).i32(16, 5).i64(32, 3000).i64(64, 200).i32(96, 3)
        for r in range(8):
            for a in range(4):
                m.i8(100 + 4 * r + a, (r + a) % 3)
        return bacca_hands(m, 132, hands)
    def run(*messages):
        return b"".join(bacca_record(mid, bytes(m.b)) for mid, m in messages)
    return {
        "round": run((0xE001, info), (0xA001, start), (0xA004, other), (0xA006, bet_refused), (0xA002, stop),
                     (0xA003, result)),
        "early_result": run((0xE001, info), (0xA001, start), (0xA003, result), (0xA002, stop)),
        "join_betting": run((0xE001, info), (0xA007, table(1)), (0xA006, bet_bad_area), (0xA006, bet_ok)),
        "join_dealing": run((0xE001, info), (0xA007, table(2)), (0xA003, result)),
        "join_settling": run((0xA007, table(3)), (0xA001, start)),
        "zero_chips": run((0xE001, Msg(0xE001, 128)), (0xA001, start), (0xA004, other), (0xA002, stop),
                          (0xA003, result)),
        "short_messages": run((0xA002, Msg(0xA002, 95)), (0xA003, Msg(0xA003, 111)), (0xA007, Msg(0xA007, 171)),
                              (0xA004, Msg(0xA004, 51)), (0xA006, Msg(0xA006, 31))),
    }


# ---------------------------------------------------------------- lucky football

def football_record(kind, data=b""):
    """One record of fuzz_lucky_football_messages: kind, length, the bytes."""
    return bytes([kind]) + struct.pack("<H", len(data)) + bytes(data)


def football_table(stakes=b"100-500-1000-5000", recommend=b"0-100;1000-500;5000-1000",
                   mags=b"15-0;25-0;40-0;60-0;100-0"):
    field = lambda t: (t + b"\0" * 256)[:256]
    return field(stakes) + field(recommend) + field(mags)


def football_notice(stake=0, mode=0, step=0, tables=None):
    m = Msg(0xA005, 40).i64(24, stake).i32(32, mode).i32(36, step)
    for table in tables or [football_table()] * 3:
        m.append(table)
    return m.b


def football_result(goal=0, collected=0, step=0, finished=0, winnings=0):
    return Msg(0xA003, 40).i32(12, goal).i32(16, collected).i32(24, step).i32(28, finished).i64(32, winnings).b


def football_seeds():
    r = football_record
    ani = lambda t: r(6, bytes([t]))
    round_ = [r(0, football_notice()), r(4, b"\x03"), r(1, football_result(1, 0, 1, 0, 1500)), ani(4), ani(1),
              r(5), r(1, football_result(0, 1, 0, 0, 1500)), ani(3)]
    series = [r(0, football_notice(mode=2))]
    for step in range(1, 6):
        series += [r(4, bytes([step])), r(1, football_result(1, 0, step, 1 if step == 5 else 0, 500 * step)),
                   ani(4), ani(1)]
    series += [r(5), ani(2), ani(3)]
    unterminated = football_table(b"9" * 256, b"1-" * 128, b"7-" * 128)
    task = Msg(0xE01E, 184).i32(12, 2).i32(16, 5).text(20, "win 3 games").b
    daily = Msg(0xFFAE, 232).i32(12, 5).text(20, "D" * 128).i64(216, 3).i64(224, 0).b
    return {
        "round_goal_collect": b"".join(round_),
        "series_to_the_end": b"".join(series),
        "miss": b"".join([r(0, football_notice()), r(4, b"\x00"), r(1, football_result()), ani(1)]),
        "notice_mid_series": r(0, football_notice(1000, 0, 2)) + r(5),
        "notice_bad_mode_and_step": r(0, football_notice(5, 7, 99)) + r(4, b"\x11") + r(4, b"\xff"),
        "notice_unterminated_tables": r(0, football_notice(tables=[unterminated] * 3)) + r(4, b"\x00"),
        "notice_short": r(0, football_notice()[:-1]),
        "result_short_after_shot": r(0, football_notice()) + r(4, b"\x02") + r(1, football_result(1, 0, 1)[:39]),
        "result_unasked": r(1, football_result(1, 0, 3, 0, 9999)) + ani(1) + ani(3),
        "tasks": r(3, task) + r(2, daily) + ani(7),
    }


def main():
    argparse.ArgumentParser(description=__doc__).parse_args()
    targets = {
        "fuzz_vudu_messages": {**classic_seeds(), **plus_seeds()},
        "fuzz_ludo_messages": ludo_seeds(),
        "fuzz_socket_frames": socket_seeds(),
        "fuzz_game_view_messages": game_view_seeds(),
        "fuzz_web_replies": web_seeds(),
        "fuzz_local_json": store_seeds(),
        "fuzz_purchase_replies": purchase_seeds(),
        "fuzz_activity_replies": activity_seeds(),
        "fuzz_shop_replies": shop_seeds(),
        "fuzz_mail_files": mail_seeds(),
        "fuzz_prop_options": prop_seeds(),
        "fuzz_profile_replies": profile_seeds(),
        "fuzz_social_replies": {**social_seeds(), **social_rank_seeds(base=9)},
        "fuzz_chat_filter": chat_filter_seeds(),
        "fuzz_chat_messages": chat_message_seeds(),
        "fuzz_betting_frame_messages": betting_seeds(),
        "fuzz_crash_messages": crash_seeds(),
        "fuzz_bacca_messages": bacca_seeds(),
        "fuzz_lucky_football_messages": football_seeds(),
        "fuzz_snakes_result": snakes_result_seeds(),
        "fuzz_snakes_table_chat": snakes_table_chat_seeds(),
        "fuzz_battle_ship_chat": battle_ship_chat_seeds(),
    }
    for target, seeds in targets.items():
        for name, data in seeds.items():
            pending = name in PENDING.get(target, ())
            folder = os.path.join(HERE, "pending" if pending else "corpus", target)
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, name + ".bin"), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
