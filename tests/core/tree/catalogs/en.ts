<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QCoreApplication</name>
    <message>
        <source>Unknown token %1</source>
        <translation>Strange sign %1</translation>
    </message>
    <message>
        <source>Unexpected token %1</source>
        <translation>Misplaced %1</translation>
    </message>
</context>
</TS>
