#!/usr/bin/env python3
"""Issues signed coupon codes for the game.

    tools/issue_coupon.py --key PRIVATE.pem diamonds 50 --until 2027-06-30 [--serial N] [--count K]
    tools/issue_coupon.py --key PRIVATE.pem item 2 5 --until 2027-06-30     # ItemB x5
    tools/issue_coupon.py --key PRIVATE.pem ball 7 --until 2027-06-30       # Character_007
    tools/issue_coupon.py --new-key PRIVATE.pem                              # a fresh key pair

The private key is a PEM file (PKCS#8 Ed25519, as `openssl genpkey -algorithm ED25519` writes); keep it
out of the repository. The game checks codes against the public key given to its build as
QUELLBRAND_COUPON_PUBLIC_KEY (64 hex digits); `--public` prints it for a key. One code per line is
printed; with --count K the serials run from --serial on (default: a random start).

Code format (see profile/CouponCode.h): Base32 (Crockford's alphabet) of a 9-byte payload followed by
the Ed25519 signature of b"Quellbrand coupon v1\\n" + payload, in groups of 9 joined by '-'.
"""
import argparse
import datetime
import os
import secrets
import sys

from cryptography.hazmat.primitives import serialization
from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ"
CONTEXT = b"Quellbrand coupon v1\n"
FIRST_DAY = datetime.date(2020, 1, 1)
KINDS = {"diamonds": 1, "item": 2, "ball": 3}
ITEMS = range(1, 5)   # ItemA..ItemD
BALLS = range(1, 11)  # Character_001..Character_010
MAX_DIAMONDS, MAX_ITEMS, MAX_SERIAL = 9999, 999, 0xFFFFFF


def base32(data: bytes) -> str:
    bits = "".join(f"{b:08b}" for b in data)
    bits += "0" * (-len(bits) % 5)
    return "".join(ALPHABET[int(bits[i:i + 5], 2)] for i in range(0, len(bits), 5))


def payload(kind: int, grant_id: int, count: int, last_day: datetime.date, serial: int) -> bytes:
    day = (last_day - FIRST_DAY).days
    if not 0 <= day <= 0xFFFF:
        raise ValueError(f"the last day must lie between {FIRST_DAY} and {FIRST_DAY + datetime.timedelta(0xFFFF)}")
    if not 0 <= serial <= MAX_SERIAL:
        raise ValueError(f"the serial must lie between 0 and {MAX_SERIAL}")
    return bytes([1 << 4 | kind, grant_id, count >> 8, count & 0xFF, day >> 8, day & 0xFF,
                  serial >> 16 & 0xFF, serial >> 8 & 0xFF, serial & 0xFF])


def code(key: Ed25519PrivateKey, data: bytes) -> str:
    text = base32(data + key.sign(CONTEXT + data))
    return "-".join(text[i:i + 9] for i in range(0, len(text), 9))


def public_hex(key: Ed25519PrivateKey) -> str:
    return key.public_key().public_bytes(serialization.Encoding.Raw, serialization.PublicFormat.Raw).hex()


def load_key(path: str) -> Ed25519PrivateKey:
    with open(path, "rb") as f:
        key = serialization.load_pem_private_key(f.read(), password=None)
    if not isinstance(key, Ed25519PrivateKey):
        raise ValueError(f"{path} does not hold an Ed25519 private key")
    return key


def main(argv=None) -> int:
    p = argparse.ArgumentParser(description="Issue signed coupon codes.")
    p.add_argument("--key", help="PEM file of the Ed25519 private key")
    p.add_argument("--new-key", metavar="FILE", help="write a fresh private key to FILE (0600) and print its public key")
    p.add_argument("--public", action="store_true", help="print the public key of --key and stop")
    p.add_argument("--until", help="last day the code may be used, YYYY-MM-DD")
    p.add_argument("--serial", type=int, help="serial of the first code (default: random)")
    p.add_argument("--count", type=int, default=1, help="how many codes (consecutive serials)")
    p.add_argument("grant", nargs="*", help="diamonds N | item ID N | ball ID")
    a = p.parse_args(argv)

    try:
        if a.new_key:
            key = Ed25519PrivateKey.generate()
            pem = key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                    serialization.NoEncryption())
            fd = os.open(a.new_key, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
            with os.fdopen(fd, "wb") as f:
                f.write(pem)
            print(public_hex(key))
            return 0
        if not a.key:
            p.error("--key is required")
        key = load_key(a.key)
        if a.public:
            print(public_hex(key))
            return 0
        if not a.grant or a.grant[0] not in KINDS:
            p.error("the grant is one of: diamonds N | item ID N | ball ID")
        kind_name, numbers = a.grant[0], [int(x) for x in a.grant[1:]]
        kind = KINDS[kind_name]
        if kind_name == "diamonds" and len(numbers) == 1 and 1 <= numbers[0] <= MAX_DIAMONDS:
            grant_id, count = 0, numbers[0]
        elif kind_name == "item" and len(numbers) == 2 and numbers[0] in ITEMS and 1 <= numbers[1] <= MAX_ITEMS:
            grant_id, count = numbers
        elif kind_name == "ball" and len(numbers) == 1 and numbers[0] in BALLS:
            grant_id, count = numbers[0], 1
        else:
            p.error(f"bad grant; diamonds 1..{MAX_DIAMONDS} | item 1..4 COUNT(1..{MAX_ITEMS}) | ball 1..10")
        if not a.until:
            p.error("--until YYYY-MM-DD is required")
        last_day = datetime.date.fromisoformat(a.until)
        if not 1 <= a.count <= 100000:
            p.error("--count must lie between 1 and 100000")
        serial = a.serial if a.serial is not None else secrets.randbelow(MAX_SERIAL + 1 - a.count)
        for i in range(a.count):
            print(code(key, payload(kind, grant_id, count, last_day, serial + i)))
    except (OSError, ValueError) as e:
        print(f"issue_coupon: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
