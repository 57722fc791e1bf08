#!/usr/bin/env python3
"""A TCP forwarder that puts a fixed delay on each way, as a distant server has.

  delay_forwarder.py --target HOST:PORT [--delay MS] [--port PORT]

Listens on 127.0.0.1 (on a free port unless --port names one), prints the port
it listens on as the first line of standard output, and forwards every
connection to the target. Each chunk read on one side is written to the other
side --delay milliseconds (default 15, so a 30 ms round trip) after it was
read, in the order it was read; an end of stream (a half-close) is passed on
with the same delay. Ends cleanly on SIGTERM or SIGINT.

A user-space forwarder accepts the client's connection at once: the client's
TCP handshake costs it no time, where over a real distance it costs a round
trip before the client may send its first byte. So the first chunk that a
client sends on a new connection is delivered one round trip (2 x delay) later
than a later chunk would be. A client that connects and speaks first (a TLS
ClientHello, an HTTP request) then sees the same times as over a real link:
connection, TLS handshake and each request-and-answer one round trip apiece.
"""
import argparse
import asyncio
import signal
import sys

CHUNK = 64 * 1024


async def pump(reader, writer, delay, first_extra):
    """Copies reader to writer, each chunk `delay` seconds after it was read
    (the first one `first_extra` seconds more), then passes the end of stream.

    The reading goes on while earlier chunks wait for their time, so that the
    delay is added to each chunk once and not once per chunk ahead of it."""
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()

    async def read():
        extra = first_extra
        try:
            while True:
                data = await reader.read(CHUNK)
                queue.put_nowait((loop.time() + delay + extra, data))
                extra = 0.0
                if not data:
                    return
        except (ConnectionError, OSError):
            queue.put_nowait((loop.time() + delay, None))

    reading = asyncio.create_task(read())
    try:
        while True:
            due, data = await queue.get()
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            if data is None:
                # The side read from failed (a reset): so does the other one.
                writer.transport.abort()
                return
            if not data:
                if writer.can_write_eof():
                    writer.write_eof()
                return
            writer.write(data)
            await writer.drain()
    except (ConnectionError, OSError):
        pass
    finally:
        reading.cancel()
        await asyncio.gather(reading, return_exceptions=True)


async def forward(client_reader, client_writer, target, delay, connections):
    task = asyncio.current_task()
    connections.add(task)
    server_writer = None
    try:
        host, port = target
        server_reader, server_writer = await asyncio.open_connection(host, port)
        await asyncio.gather(
            # The client's first chunk waits one round trip more: the one its
            # TCP handshake would have taken (see above).
            pump(client_reader, server_writer, delay, 2 * delay),
            pump(server_reader, client_writer, delay, 0.0),
        )
    except (ConnectionError, OSError) as e:
        print(f"delay_forwarder: {e}", file=sys.stderr)
    except asyncio.CancelledError:
        # Stopped on SIGTERM: the connection ends with the forwarder.
        pass
    finally:
        connections.discard(task)
        for w in (client_writer, server_writer):
            if w is not None:
                w.close()


async def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--target", required=True, help="HOST:PORT to forward to")
    parser.add_argument("--delay", type=float, default=15.0,
                        help="milliseconds added each way (default 15)")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (default: free)")
    args = parser.parse_args()
    host, _, port = args.target.rpartition(":")
    if not host or not port.isdigit():
        parser.error("--target takes HOST:PORT")
    target = (host, int(port))
    delay = args.delay / 1000.0

    connections = set()
    server = await asyncio.start_server(
        lambda r, w: forward(r, w, target, delay, connections), "127.0.0.1", args.port)
    print(server.sockets[0].getsockname()[1], flush=True)

    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    await stop.wait()
    server.close()
    for task in list(connections):
        task.cancel()
    await asyncio.gather(*connections, return_exceptions=True)
    await server.wait_closed()


if __name__ == "__main__":
    asyncio.run(main())
