"""32-bit float emulation without numpy: every helper rounds its result to
the nearest IEEE single (double rounding is harmless for + - * / sqrt of
single operands)."""
import math
import struct

_PACK = struct.Struct('<f')


def f(x):
    """Round a Python float to the nearest 32-bit float (as a Python float)."""
    try:
        return _PACK.unpack(_PACK.pack(x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def add(a, b):
    return f(a + b)


def sub(a, b):
    return f(a - b)


def mul(a, b):
    return f(a * b)


def div(a, b):
    return f(a / b)


def sqrt(a):
    return f(math.sqrt(a))


def c(text):
    """A decimal constant written with 32-bit precision, widened."""
    return f(float(text))
