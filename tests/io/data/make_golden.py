#!/usr/bin/env python3
"""Makes the golden device packets that tst_devicepacket compares against.

The packets are built here from the wire layout alone, with the AES-128
block cipher of the `openssl` command line tool, so that a mistake in our
packet code is not mirrored in its expected bytes. The key is the FIPS-197
example key 00 01 02 .. 0f, which is also the key of the test suite.

Run from any folder: python3 tests/io/data/make_golden.py
Each packet is written as one line of space-separated hex bytes.
"""
import os
import subprocess

KEY = bytes(range(16))
PREAMBLE = bytes([0x55, 0xAA, 0x55, 0x11, 0x00, 0x55, 0xAA, 0xFF])


def aes_ecb(data):
    """Enciphers whole 16-byte blocks, each on its own (ECB, no padding)."""
    assert len(data) % 16 == 0
    if not data:
        return b""
    result = subprocess.run(
        ["openssl", "enc", "-aes-128-ecb", "-nopad", "-K", KEY.hex()],
        input=data, stdout=subprocess.PIPE, check=True)
    assert len(result.stdout) == len(data)
    return result.stdout


def packet(counter, fields, payload):
    """fields maps a packet offset (11..23) to its byte value."""
    block = bytearray(16)                 # packet offsets 10..25
    block[0] = counter & 0xFF
    for offset, value in fields.items():
        assert 11 <= offset <= 23
        block[offset - 10] = value
    block[14] = 0x02
    block[15] = 0x01
    n = min(len(payload) // 16, 255)
    whole = n * 16
    body = bytearray(PREAMBLE)
    body += len(payload).to_bytes(2, "little")
    body += aes_ecb(bytes(block))
    body += aes_ecb(bytes(payload[:whole])) + bytes(payload[whole:])
    total = sum(body)
    body += bytes([(total >> 16) & 0xFF, (total >> 8) & 0xFF, total & 0xFF])
    return bytes(body)


def write(name, data):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "w", encoding="ascii") as out:
        out.write(" ".join("%02x" % b for b in data) + "\n")


# The hello command as the first packet after start.
write("golden_hello.hex", packet(1, {13: 0x20, 14: 0x30, 15: 0x80}, b""))
# A DMX frame to port 2: counter 2, payload byte i = (7 i + 3) mod 256.
write("golden_dmx.hex", packet(2, {12: 2, 13: 0x20, 14: 0x10},
                               bytes((7 * i + 3) & 0xFF for i in range(512))))
# A 69-byte payload (group 0x50, code 0x20): counter 3, byte i = i.
write("golden_payload69.hex", packet(3, {13: 0x20, 14: 0x50, 20: 0x20},
                                     bytes(range(69))))
# An 11-byte payload (group 0x50, code 0x50, scene 5, step 0x0102):
# counter 4, byte i = 0xA0 + i.
write("golden_payload11.hex", packet(4, {13: 0x20, 14: 0x50, 20: 0x50, 21: 5,
                                         22: 0x01, 23: 0x02},
                                     bytes(0xA0 + i for i in range(11))))
