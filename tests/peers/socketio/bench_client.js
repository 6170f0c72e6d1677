// Node's socket.io client timing emit -> server ack round trips against the loopback server
// (server.js), for the socket client benchmark's baseline.
//
//   node bench_client.js <url> <round trips>
//
// Connects over WebSocket only (as the game's client does), sends one "echo" with an ack at a
// time, waiting for each answer before the next, and prints one line: "mean_us <mean round
// trip in microseconds>". Exits 1 on a connection error or after 30 s in all.
"use strict";

const { io } = require("socket.io-client");

const [url, countText] = process.argv.slice(2);
const count = Number(countText || "1000");
if (!url || !(count > 0)) {
  console.error("usage: node bench_client.js <url> <round trips>");
  process.exit(2);
}
const parsed = new URL(url);
const socket = io(parsed.origin, { path: parsed.pathname, transports: ["websocket"], reconnection: false });
const deadline = setTimeout(() => {
  console.error("timed out");
  process.exit(1);
}, 30000);
socket.on("connect_error", (e) => {
  console.error("connect error: " + e.message);
  process.exit(1);
});
socket.on("connect", () => {
  // A few round trips first, so both clients are measured warm.
  let left = count + 50;
  let start = 0n;
  const next = () => {
    if (left === count) start = process.hrtime.bigint();
    if (left === 0) {
      const us = Number(process.hrtime.bigint() - start) / 1000 / count;
      console.log("mean_us " + us.toFixed(3));
      clearTimeout(deadline);
      socket.close();
      process.exit(0);
    }
    left--;
    socket.emit("echo", { n: left, text: "round trip" }, () => next());
  };
  next();
});
