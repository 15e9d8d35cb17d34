#!/usr/bin/env python3
"""tools/issue_coupon.py: fresh keys, codes that verify and carry their grant, and refused arguments.
(The game reads the tool's codes in tests/profile/CouponTest.cpp, from vectors the tool made.)"""
import contextlib
import io
import os
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import issue_coupon  # noqa: E402

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PublicKey  # noqa: E402


def run(*args):
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        try:
            status = issue_coupon.main(list(args))
        except SystemExit as e:
            status = e.code
    return status, out.getvalue().split(), err.getvalue()


def decode(code):
    bits = "".join(f"{issue_coupon.ALPHABET.index(c):05b}" for c in code.replace("-", ""))
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits) - len(bits) % 8, 8))
    return data[:9], data[9:], bits[len(bits) - len(bits) % 8:]


class IssueCouponTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.key = os.path.join(self.dir.name, "key.pem")
        status, out, _ = run("--new-key", self.key)
        self.assertEqual(status, 0)
        self.public = bytes.fromhex(out[0])

    def tearDown(self):
        self.dir.cleanup()

    def test_a_new_key_is_private_and_never_overwritten(self):
        self.assertEqual(stat.S_IMODE(os.stat(self.key).st_mode), 0o600)
        status, _, err = run("--new-key", self.key)
        self.assertEqual(status, 1)
        self.assertIn("exists", err)
        self.assertEqual(run("--key", self.key, "--public")[1], [self.public.hex()])

    def test_codes_verify_and_carry_their_grant(self):
        cases = [(["diamonds", "50"], 1, 0, 50), (["item", "3", "7"], 2, 3, 7), (["ball", "10"], 3, 10, 1)]
        for grant, kind, grant_id, count in cases:
            status, codes, _ = run("--key", self.key, "--until", "2030-02-01", "--serial", "10", "--count", "3", *grant)
            self.assertEqual(status, 0)
            self.assertEqual(len(set(codes)), 3)
            for serial, code in enumerate(codes, start=10):
                groups = code.split("-")
                self.assertEqual([len(g) for g in groups], [9] * 13)
                payload, signature, spare = decode(code)
                self.assertEqual(spare, "0")
                Ed25519PublicKey.from_public_bytes(self.public).verify(signature, issue_coupon.CONTEXT + payload)
                day = (issue_coupon.datetime.date(2030, 2, 1) - issue_coupon.FIRST_DAY).days
                self.assertEqual(payload, bytes([0x10 | kind, grant_id, 0, count, day >> 8, day & 255, 0, 0, serial]))

    def test_bad_arguments_are_refused(self):
        for args in (["diamonds", "0"], ["diamonds", "10000"], ["item", "5", "1"], ["item", "1", "1000"],
                     ["ball", "11"], ["ball"], ["gold", "5"], []):
            status, codes, _ = run("--key", self.key, "--until", "2030-01-01", *args)
            self.assertEqual(status, 2, args)
            self.assertEqual(codes, [])
        self.assertEqual(run("--key", self.key, "diamonds", "5")[0], 2)  # no --until
        self.assertEqual(run("--key", self.key, "--until", "2019-12-31", "diamonds", "5")[0], 1)
        self.assertEqual(run("--key", self.key, "--until", "2030-01-01", "--serial", "16777216", "diamonds", "5")[0], 1)
        self.assertEqual(run("--key", os.path.join(self.dir.name, "none.pem"), "--public")[0], 1)


if __name__ == "__main__":
    unittest.main()
