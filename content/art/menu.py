from kit import *


def build(col):
    pass
