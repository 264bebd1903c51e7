#!/usr/bin/env python3
"""The order-id program: "MAKER SETORDER FOLDER" sends FOLDER's data.xml and leaves the answer as response.xml."""
import os
import sys

folder = sys.argv[3]
answer = ('<?xml version="1.0"?>\n<!-- order id -->\n<response><confirmations><c><r>1000601</r>'
          "<id>Z-1</id><s>ACCEPTED</s></c></confirmations></response>")
with open(os.path.join(folder, "response.tmp"), "w", encoding="utf-8") as out:
    out.write(answer)
os.replace(os.path.join(folder, "response.tmp"), os.path.join(folder, "response.xml"))
