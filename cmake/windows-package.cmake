# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The RUXAMO authors
# The Windows installer and zip, once the program target exists.
