#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
"""Writes the same cases every time for driver.cpp: COUNT cases of four field
texts, each a 16-bit little-endian length and its bytes, on stdout.

generate.py [COUNT] [--typable]

With --typable, the first COUNT cases of the same stream whose four texts a
person can type into a one-line field: UTF-8 with no control character and
no line or paragraph separator.

Most cases give two fields, as a user does; the texts mix plain amounts with
the places where two builds could part: rounding ties and near-ties, 2^120
where formatting turns scientific, denormals, the edges of the exponent range,
bad characters, UTF-8 and bytes that are not UTF-8.
"""
import random
import struct
import sys

rng = random.Random(20261217)


def digits(n):
    return "".join(rng.choice("0123456789") for _ in range(n))


def sign():
    return rng.choice(["", "", "", "-", "+"])


def spaces():
    return rng.choice(["", "", "", " ", "   "])


def plain():
    whole = digits(rng.randint(0, 8)).lstrip("0") or "0"
    return sign() + whole + rng.choice(["", "." + digits(rng.randint(0, 6))])


def tie():
    # Half a cent, written out, then with trailing zeros or in an exponent.
    text = digits(rng.randint(1, 6)).lstrip("0") + "." + digits(2) + "5"
    return text + rng.choice(["", "0", "000000", "e0", "0e-1"])


def near_tie():
    base = digits(rng.randint(1, 6)) + "." + digits(2)
    return base + rng.choice(["4" + "9" * rng.randint(10, 24), "5" + "0" * rng.randint(10, 24) + "1"])


def power_edge():
    # 2^120 and its neighbours: where format_amount turns scientific.
    k = rng.choice([63, 64, 100, 119, 120, 120, 120, 121, 127, 128, 200])
    value = 2**k + rng.choice([-1, 0, 0, 1, -(2 ** (k - 64)), 2 ** (k - 64)])
    text = str(value)
    if rng.random() < 0.4:
        text = text[0] + "." + text[1:] + "e" + str(len(text) - 1)
    return sign() + text


def denormal():
    mantissa = str(rng.randint(1, 9)) + "." + digits(rng.randint(0, 20))
    exponent = rng.choice([-4951, -4950, -4945, -4940, -4932, -4931, -4933])
    return sign() + mantissa + rng.choice(["e", "E"]) + str(exponent)


def huge_exponent():
    return rng.choice([
        "1e4931", "1e4932", "1.18973149535723176502e4932", "1.18973149535723176508e4932",
        "1.2e4932", "1e4933", "1e5119", "1e5120", "1e-5119", "1e-5120", "0e99999",
        "1e99999999", "1e-99999999", "1e000000000000000000004", "9" * 60, "0." + "0" * 60 + "1",
        "1e" + digits(rng.randint(1, 7)), "1e-" + digits(rng.randint(1, 7)),
        "." + digits(rng.randint(1, 30)) + "e" + str(rng.randint(-5200, 5200)),
    ])


def bad_characters():
    return rng.choice([
        "19,6", "1 2", "\t5", "5\t", "--5", "+-5", "1e+", "1e-", "1e", "e5", "0x10", "inf", "nan",
        "1.2.3", "", " ", "-", "+", ".", "-.", "1..", "12a", "a12", "1_000", "1'000", "5%", "%",
        "\n", "\r\n5", "5\x00", "\x001", "\x7f", "1,", ",5", "١٢", "1e5.5",
    ]) + rng.choice(["", "", plain()])


def utf8():
    return rng.choice([
        "19,6€", "é", "12é", "€", "１２", "1\u00a0000", "1\u202f000", "−5", "5·2", "½", "ß",
        "\u200b1", "\ufeff1", "𝟙", "🙂",
    ]) + rng.choice(["", plain()])


def invalid_bytes():
    return rng.choice([b"\xff", b"\xc3", b"\x80", b"\xc0\xaf", b"\xed\xa0\x80", b"\xe2\x82",
                       b"\xf4\x90\x80\x80", b"\xfe\xfe", b"1\xe9", b"\xe9t\xe9"]) + plain().encode()


def random_bytes():
    return bytes(rng.randrange(256) for _ in range(rng.randint(1, 12)))


KINDS = [(plain, 30), (tie, 12), (near_tie, 10), (power_edge, 8), (denormal, 8),
         (huge_exponent, 8), (bad_characters, 8), (utf8, 6), (invalid_bytes, 6), (random_bytes, 4)]
MAKERS = [maker for maker, weight in KINDS for _ in range(weight)]


def field():
    text = rng.choice(MAKERS)()
    if isinstance(text, str):
        text = (spaces() + text).encode()
    return text


def case():
    given = rng.choice([2] * 12 + [0, 1, 1, 3, 4])
    chosen = set(rng.sample(range(4), given))
    return [field() if i in chosen else rng.choice([b"", b"", b" ", b"-0", b"0"]) for i in range(4)]


def typable(text):
    try:
        decoded = text.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return not any(c < " " or c in "\x7f\u2028\u2029" for c in decoded)


def main(*args):
    keep = "--typable" in args
    count = int(next((a for a in args if a != "--typable"), 100_000))
    out = sys.stdout.buffer
    while count > 0:
        fields = case()
        if keep and not all(typable(text) for text in fields):
            continue
        count -= 1
        for text in fields:
            out.write(struct.pack("<H", len(text)) + text)


if __name__ == "__main__":
    main(*sys.argv[1:])
