#!/usr/bin/env python3
# Writes the malformed document files that the document reader must refuse.
import os
import struct
import zlib

SUM_CONSTANT = 0x4C4D4844
CRC_SEED = 0x5EED1A5F
HERE = os.path.dirname(os.path.abspath(__file__))


def crc_no_inversion(seed, data):
    return ~zlib.crc32(data, ~seed & 0xFFFFFFFF) & 0xFFFFFFFF


def header(length, good_checksums=True):
    h = bytearray(2048)
    struct.pack_into('<IHHIII', h, 0, 0xA902279F, 2048, 0, 0x08070102, 0x08070102, length)
    struct.pack_into('<ii', h, 48, -1, -1)
    h[56:60] = bytes([0x20, 0xA0, 0x21, 0x21])
    h[64:] = b'\xff' * 1984
    a = (sum(h) - SUM_CONSTANT) & 0xFFFFFFFF
    struct.pack_into('<I', h, 20, a)
    b = crc_no_inversion(CRC_SEED, bytes(h))
    struct.pack_into('<I', h, 24, b if good_checksums else b ^ 1)
    return bytes(h)


def summary():
    s = bytearray(4096)
    s[3072] = 1
    return bytes(s)


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as f:
        f.write(data)


write('short.lmd', b'\x9f\x27\x02\xa9' + b'\x00' * 59)
write('truncated-summary.lmd', header(2100) + b'\x00' * 52)
write('bad-checksum.lmd', header(4096, good_checksums=False) + b'\x00' * 2048)
body = summary() + struct.pack('<iHi', 4, 2000, 0x7FFFFFF0) + b'\x00' * 64
write('table-length.lmd', header(2048 + len(body)) + body)
body = summary() + struct.pack('<i', -5) + b'\x00' * 64
write('table-count.lmd', header(2048 + len(body)) + body)
